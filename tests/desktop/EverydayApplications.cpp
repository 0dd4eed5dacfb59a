// The application matrix over the applications a Debian desktop has without a heavy install:
// GTK, Qt Quick, Konsole, xterm, Emacs and gvim.

#include "ApplicationMatrix.h"
#include "CliRun.h"
#include "support/EventLoop.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace quillmere::testing::desktop {

namespace {

// Empty when the file cannot be opened, as before the terminal's cat has created its log.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything selected, read back through the highlight the application offers.
QByteArray highlightAfter(const QStringList &selectAll, const QStringList &thenKeys = {})
{
    // The select-all keys go first, and the highlight is then read from PRIMARY, where the
    // application publishes it.
    keyboard::type(selectAll);
    QByteArray highlighted;
    // Polls until PRIMARY holds more than 12 bytes, so a short earlier highlight such as one
    // selected word does not pass. When time runs out, the last read, possibly empty, is returned
    // and the caller's comparison fails.
    runUntil([&] {
        highlighted = readSelection(Selection::primary, u"UTF8_STRING"_s).value_or(QByteArray());
        return highlighted.size() > 12;
    });
    // Keys that leave the selecting mode come only after the read, so the highlight is still owned
    // when it is read.
    if (!thenKeys.isEmpty())
        keyboard::type(thenKeys);
    return highlighted;
}

// A terminal's program: prints the document's first line, then logs every byte typed to it raw, so
// that a ^C sent to it is seen rather than obeyed.
QStringList terminalProgram(const QTemporaryDir &files)
{
    // The log path is single-quoted inside the shell command, so it must not contain a quote.
    // After the line is printed, stty raw -echo hands keys such as ^C to cat as bytes instead of
    // signals, and without echo.
    return {u"sh"_s, u"-c"_s,
            u"printf 'alpha bravo charlie\\n'; stty raw -echo; exec cat > '%1'"_s.arg(files.filePath(u"typed"_s))};
}

// %1 and %2 are the focus flags of the TextField and the TextArea; quick() makes exactly one of
// them true.
const char quickScene[] = R"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
    visible: true; width: 600; height: 300
    Column {
        spacing: 10
        TextField { width: 500; text: "alpha bravo charlie"; focus: %1 }
        TextArea { width: 500; height: 150; text: "alpha bravo charlie\nsecond line"; focus: %2 }
    }
}
)";

std::function<std::unique_ptr<DesktopApplication>(const QTemporaryDir &)> quick(bool area)
{
    return [area](const QTemporaryDir &files) {
        // With area false the TextField gets focus: %1 becomes true and %2 false; with area true
        // it is the reverse.
        const QString scene =
            QString::fromLatin1(quickScene).arg(area ? u"false"_s : u"true"_s, area ? u"true"_s : u"false"_s);
        // The scene is written to a file and run with Qt 6's qml tool.
        return std::make_unique<DesktopApplication>(u"/usr/lib/qt6/bin/qml"_s,
                                                    QStringList{writeFile(files, u"fields.qml"_s, scene.toUtf8())});
    };
}

// Each entry is one application for ApplicationMatrix: a name, how to start it in the test's
// directory, and a function that returns what the test reads back from it. Empty braces leave a
// field at its default. The terminals give no first-word keys.
const MatrixApplication everydayApplications[] = {
    {"zenity (GTK)",
     [](const QTemporaryDir &files) { return startTextEditor(writeFile(files, u"doc.txt"_s, documentText)); },
     {},
     {},
     keyboardFirstWord(),
     {u"End"_s},
     {30, 14},
     {150, 250},
     [](const QTemporaryDir &) {
         // zenity's select-all is typed first; the selection is then read through the
         // accessibility route of the command-line tool, and its output is returned as UTF-8.
         keyboard::type({u"ctrl+a"_s});
         return cli({u"selection"_s, u"--via"_s, u"accessibility"_s}).out.toUtf8();
     },
     u"accessibility"_s,
     false,
     true},
    {"Qt Quick TextField",
     quick(false),
     {},
     {},
     keyboardFirstWord(),
     {u"End"_s},
     {25, 12},
     {400, 12},
     [](const QTemporaryDir &) { return copiedAfterSelectingAll(); },
     u"accessibility"_s,
     false,
     true},
    {"Qt Quick TextArea",
     quick(true),
     {},
     {},
     keyboardFirstWord(),
     {u"End"_s},
     {25, 36},
     {300, 150},
     [](const QTemporaryDir &) { return copiedAfterSelectingAll(); },
     u"accessibility"_s,
     false,
     true},
    {"Konsole",
     [](const QTemporaryDir &files) {
         // --separate gives a process of its own, and -e runs terminalProgram's shell; the
         // read-back is the file that cat writes.
         return std::make_unique<DesktopApplication>(
             u"konsole"_s,
             QStringList{u"--separate"_s, u"--hide-menubar"_s, u"--hide-tabbar"_s, u"-e"_s} + terminalProgram(files));
     },
     {},
     {},
     {},
     {},
     {20, 41},
     {300, 300},
     [](const QTemporaryDir &files) { return fileContent(files.filePath(u"typed"_s)); },
     u"accessibility"_s,
     false,
     true,
     true},
    {"xterm",
     [](const QTemporaryDir &files) {
         // The X core font "fixed" is chosen explicitly; the rest works as for Konsole.
         return std::make_unique<DesktopApplication>(u"xterm"_s, QStringList{u"-fn"_s, u"fixed"_s, u"-e"_s} +
                                                                     terminalProgram(files));
     },
     {},
     {},
     {},
     {},
     {12, 8},
     {200, 150},
     [](const QTemporaryDir &files) { return fileContent(files.filePath(u"typed"_s)); },
     u"primary"_s,
     true,
     false,
     true},
    {"Emacs",
     [](const QTemporaryDir &files) {
         return std::make_unique<DesktopApplication>(
             u"emacs"_s, QStringList{u"-Q"_s, writeFile(files, u"doc.txt"_s, documentText)});
     },
     {},
     {},
     keyboardFirstWord(),
     {u"Right"_s},
     {25, 75},
     {300, 300},
     [](const QTemporaryDir &) {
         // In Emacs, C-x h marks the whole buffer, which highlights it into PRIMARY; C-g then
         // drops the mark after the read.
         return highlightAfter({u"ctrl+x"_s, u"h"_s}, {u"ctrl+g"_s});
     },
     u"primary"_s,
     true,
     false},
    {"gvim",
     [](const QTemporaryDir &files) {
         // -f keeps gvim in the foreground, so the started process is the editor itself.
         return std::make_unique<DesktopApplication>(
             u"gvim"_s, QStringList{u"-f"_s, writeFile(files, u"doc.txt"_s, documentText)});
     },
     {},
     {},
     {u"Escape"_s, u"ctrl+Home"_s, u"v"_s, u"e"_s},
     {u"Escape"_s},
     {20, 77},
     {300, 300},
     [](const QTemporaryDir &) {
         // Escape to normal mode, gg to the top, then V and G select every line linewise; Escape
         // leaves visual mode after the read.
         return highlightAfter({u"Escape"_s, u"g"_s, u"g"_s, u"shift+v"_s, u"shift+g"_s}, {u"Escape"_s});
     },
     u"primary"_s,
     true,
     false},
};

} // namespace

// Each array entry becomes one parameterised case of ApplicationMatrix under the Everyday prefix,
// named by matrixCaseName.
INSTANTIATE_TEST_SUITE_P(Everyday, ApplicationMatrix, ::testing::ValuesIn(everydayApplications), matrixCaseName);

} // namespace quillmere::testing::desktop
