// Reading the selection of real applications through the accessibility bus, as the panel does when
// it opens: the focused text element found and its selection read, in a running process (the
// application's case) and in a fresh quillmere-cli process (the command line's case, which also
// pays for starting and for its first questions to the application). The baseline is one bare
// round trip to the same application (the caret offset of the element found): what any
// accessibility question costs there at least.
// Applications that are not installed are left out.
//
//   tests/support/with-desktop.sh build/bench/desktop/selection_read_bench

#include "platform/AccessibilitySwitch.h"
#include "platform/SystemPlatform.h"
#include "platform/linux/FocusedTextSearch.h"
#include "support/EventLoop.h"
#include "support/desktop/Browsers.h"
#include "support/desktop/DesktopApplication.h"
#include "support/desktop/Tools.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace quillmere;
using namespace quillmere::testing::desktop;

namespace {

struct Application {
    const char *name;
    QString program; // left out when it is not installed
    std::function<std::unique_ptr<DesktopApplication>(const QTemporaryDir &files)> start;
    QString readyTitle;          // the window's title once the document is shown; empty: any window of it
    bool selectsByMouse = false; // a terminal: the word under (20, 41) is double-clicked
};

const char document[] = "alpha bravo charlie\nsecond line\n";
const char quickScene[] = R"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
    visible: true; width: 600; height: 300; title: "ready"
    TextArea { width: 500; height: 150; text: "alpha bravo charlie\nsecond line"; focus: true }
}
)";
const char page[] = R"(<!doctype html><html><head><meta charset="utf-8"></head><body>
<textarea id="field" cols="40" rows="4">alpha bravo charlie
second line</textarea>
<script>document.getElementById("field").focus(); document.title = "ready";</script></body></html>
)";

QString written(const QTemporaryDir &files, const QString &name, const QByteArray &content)
{
    const QString path = files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

const Application applications[] = {
    {"GTK (zenity)", u"zenity"_s,
     [](const QTemporaryDir &files) {
         return std::make_unique<DesktopApplication>(
             u"zenity"_s, QStringList{u"--text-info"_s, u"--editable"_s, u"--title=ready"_s,
                                      u"--filename="_s + written(files, u"doc.txt"_s, document)});
     },
     u"ready"_s},
    {"Qt 6 Quick", u"/usr/lib/qt6/bin/qml"_s,
     [](const QTemporaryDir &files) {
         return std::make_unique<DesktopApplication>(u"/usr/lib/qt6/bin/qml"_s,
                                                     QStringList{written(files, u"scene.qml"_s, quickScene)});
     },
     u"ready"_s},
    {"Qt 5 (Konsole)",
     u"konsole"_s,
     [](const QTemporaryDir &files) {
         return std::make_unique<DesktopApplication>(
             u"konsole"_s,
             QStringList{u"--separate"_s, u"--hide-menubar"_s, u"--hide-tabbar"_s, u"-e"_s, u"sh"_s, u"-c"_s,
                         u"cat '%1'; exec sleep 600"_s.arg(written(files, u"doc.txt"_s, document))});
     },
     {},
     true},
    {"LibreOffice Writer", u"soffice"_s,
     [](const QTemporaryDir &files) {
         return std::make_unique<DesktopApplication>(
             u"soffice"_s,
             QStringList{u"--norestore"_s, u"--nologo"_s, u"--writer"_s, written(files, u"doc.txt"_s, document)});
     },
     u"doc.txt"_s},
    {"Firefox", u"firefox-esr"_s,
     [](const QTemporaryDir &files) {
         return startFirefox(files.filePath(u"firefox"_s), u"file://"_s + written(files, u"page.html"_s, page));
     },
     u"ready"_s},
    {"Chromium", u"chromium"_s,
     [](const QTemporaryDir &files) {
         return startChromium(files.filePath(u"chromium"_s), u"file://"_s + written(files, u"page.html"_s, page));
     },
     u"ready"_s},
};

std::unique_ptr<platform::Accessibility> &accessibility()
{
    static std::unique_ptr<platform::Accessibility> instance;
    return instance;
}

std::unique_ptr<platform::WindowManager> &windowManager()
{
    static std::unique_ptr<platform::WindowManager> instance;
    return instance;
}

// The application, started on the document with "alpha" selected; null when it did not come up.
struct Running {
    QTemporaryDir files;
    std::unique_ptr<DesktopApplication> application;
};

std::unique_ptr<Running> started(const Application &application)
{
    auto running = std::make_unique<Running>();
    running->application = application.start(running->files);
    DesktopApplication &app = *running->application;
    if (!app.waitForWindow({}, application.readyTitle) || !app.focus())
        return nullptr;
    if (application.selectsByMouse)
        app.click(20, 41, 2);
    else
        keyboard::type({u"ctrl+Home"_s, u"Home"_s, u"shift+Right"_s, u"shift+Right"_s, u"shift+Right"_s,
                        u"shift+Right"_s, u"shift+Right"_s});
    const bool selected = testing::runUntil([] {
        const auto focused = accessibility()->focusedText();
        return focused && focused->selection && focused->selection->startsWith(u"alpha"_s);
    });
    return selected ? std::move(running) : nullptr;
}

void readSelectionInProcess(benchmark::State &state, const Application &application)
{
    const auto running = started(application);
    if (!running) {
        state.SkipWithError("the application did not come up with a readable selection");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(accessibility()->focusedText());
}

void bareRoundTrip(benchmark::State &state, const Application &application)
{
    const auto running = started(application);
    if (!running) {
        state.SkipWithError("the application did not come up with a readable selection");
        return;
    }
    const auto active = windowManager()->activeWindow();
    platform::atspi::GObjectPtr<AtspiAccessible> element;
    // The first search in a large application may run out of its time limit.
    testing::runUntil(
        [&] { return (element = platform::FocusedTextSearch().find(active ? active->processId : 0)) != nullptr; });
    if (!element) {
        state.SkipWithError("no focused text element");
        return;
    }
    const platform::atspi::GObjectPtr<AtspiText> text(atspi_accessible_get_text_iface(element.get()));
    for (auto _ : state)
        benchmark::DoNotOptimize(atspi_text_get_caret_offset(text.get(), nullptr));
}

void readSelectionInFreshCli(benchmark::State &state, const Application &application)
{
    const auto running = started(application);
    if (!running) {
        state.SkipWithError("the application did not come up with a readable selection");
        return;
    }
    for (auto _ : state) {
        QProcess cli;
        cli.start(QStringLiteral(QUILLMERE_CLI_EXECUTABLE), {u"selection"_s, u"--via"_s, u"accessibility"_s});
        if (!cli.waitForFinished(20'000) || !cli.readAllStandardOutput().startsWith("alpha")) {
            state.SkipWithError("quillmere-cli did not read the selection");
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication qt(argc, argv);
    auto created = platform::createDesktopServices();
    if (auto *problem = std::get_if<QString>(&created)) {
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
        return 1;
    }
    auto services = std::get<platform::DesktopServices>(std::move(created));
    accessibility() = std::move(services.accessibility);
    windowManager() = std::move(services.windowManager);
    // As the application does at start: the Qt 6 and browser applications started below join the bus.
    platform::createAccessibilitySwitch()->switchOn();
    for (const Application &application : applications) {
        if (QStandardPaths::findExecutable(application.program).isEmpty() && !QFile::exists(application.program))
            continue;
        const std::string name = application.name;
        benchmark::RegisterBenchmark(("bare round trip/" + name).c_str(), bareRoundTrip, application)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
        benchmark::RegisterBenchmark(("selection read/" + name).c_str(), readSelectionInProcess, application)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
        benchmark::RegisterBenchmark(("selection read, fresh cli/" + name).c_str(), readSelectionInFreshCli,
                                     application)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
