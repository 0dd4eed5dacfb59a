// The application matrix over the large applications, which the heavy package list installs:
// LibreOffice Writer (GTK), Firefox and Chromium, each browser with a textarea and a
// contenteditable element in a local page, off the network.

#include "ApplicationMatrix.h"
#include "support/desktop/Browsers.h"
#include "support/desktop/Tools.h"

using namespace Qt::StringLiterals;

namespace quillmere::testing::desktop {

namespace {

// The field at the page's top left in a monospace font, so that its first word is where a
// kiosk window's top left corner says.
const char pageTemplate[] = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>
body { margin: 8px; font: 16px monospace; }
textarea, div { width: 500px; height: 120px; font: 16px monospace; margin: 0; padding: 2px; border: 1px solid #888; }
</style></head><body>%1
<script>document.getElementById("field").focus(); document.title = "ready";</script>
</body></html>
)";

QString page(const QTemporaryDir &files, bool contentEditable)
{
    const QString field = contentEditable
                              ? u"<div id=\"field\" contenteditable=\"true\">alpha bravo charlie<br>second line</div>"_s
                              : u"<textarea id=\"field\">alpha bravo charlie\nsecond line</textarea>"_s;
    return u"file://"_s + writeFile(files, u"page.html"_s, QString::fromLatin1(pageTemplate).arg(field).toUtf8());
}

std::function<std::unique_ptr<DesktopApplication>(const QTemporaryDir &)> firefox(bool contentEditable)
{
    return [contentEditable](const QTemporaryDir &files) {
        return startFirefox(files.filePath(u"firefox"_s), page(files, contentEditable));
    };
}

std::function<std::unique_ptr<DesktopApplication>(const QTemporaryDir &)> chromium(bool contentEditable)
{
    return [contentEditable](const QTemporaryDir &files) {
        return startChromium(files.filePath(u"chromium"_s), page(files, contentEditable));
    };
}

MatrixApplication browser(const char *name, decltype(firefox(false)) start, const QString &windowClass)
{
    return {name,
            std::move(start),
            windowClass,
            u"ready"_s,
            keyboardFirstWord(),
            {u"End"_s},
            {25, 20},
            {400, 80},
            [](const QTemporaryDir &) { return copiedAfterSelectingAll(); },
            u"accessibility"_s,
            false,
            true};
}

const MatrixApplication heavyApplications[] = {
    {"LibreOffice Writer",
     [](const QTemporaryDir &files) {
         return std::make_unique<DesktopApplication>(
             u"soffice"_s,
             QStringList{u"--norestore"_s, u"--nologo"_s, u"--writer"_s, writeFile(files, u"doc.txt"_s, documentText)});
     },
     u"libreoffice-writer"_s,
     u"doc.txt"_s,
     keyboardFirstWord(),
     {u"End"_s},
     {300, 230},
     {500, 400},
     [](const QTemporaryDir &) { return copiedAfterSelectingAll(); },
     u"accessibility"_s,
     false,
     true},
    browser("Firefox textarea", firefox(false), u"firefox-esr"_s),
    browser("Firefox contenteditable", firefox(true), u"firefox-esr"_s),
    browser("Chromium textarea", chromium(false), u"chromium"_s),
    browser("Chromium contenteditable", chromium(true), u"chromium"_s),
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Heavy, ApplicationMatrix, ::testing::ValuesIn(heavyApplications), matrixCaseName);

} // namespace quillmere::testing::desktop
