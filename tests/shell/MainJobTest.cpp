// The main job as a user does it, in the real application: a sentence with two misspellings in an
// editor, the panel by the shortcut or by quillmere-cli, Proofread chosen with the keyboard against
// the offline engine, Return to insert. The editor holds the corrected sentence and the clipboard
// what it held before, text and image alike.

#include "support/desktop/RunningApplication.h"

#include "support/EventLoop.h"
#include "support/desktop/DesktopApplication.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"
#include "support/server/ServerProcess.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace quillmere::testing::desktop {

namespace {

const QString app = QStringLiteral(QUILLMERE_APP_EXECUTABLE);
const QString cli = QStringLiteral(QUILLMERE_CLI_EXECUTABLE);

const QString misspelt = u"Teh cat sat on teh mat."_s;
const QString corrected = u"The cat sat on the mat."_s;
const QByteArray heldText = "what the user had copied";

struct Editor {
    const char *name;
    std::function<std::unique_ptr<DesktopApplication>(const QTemporaryDir &)> start;
};

const Editor editors[] = {
    {"GtkTextView",
     [](const QTemporaryDir &folder) { return startTextEditor(writeFile(folder, u"doc.txt"_s, misspelt.toUtf8())); }},
    {"QtQuickTextArea",
     [](const QTemporaryDir &folder) {
         const QString scene = uR"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
    visible: true; width: 600; height: 200
    TextArea { anchors.fill: parent; text: "%1"; focus: true }
}
)"_s.arg(misspelt);
         return std::make_unique<DesktopApplication>(u"/usr/lib/qt6/bin/qml"_s,
                                                     QStringList{writeFile(folder, u"editor.qml"_s, scene.toUtf8())});
     }},
};

enum class Opening { shortcut, commandLine };

// The application with the offline writing server, in a profile of its own.
class RunningWithServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        QProcessEnvironment environment = profile.environment();
        environment.insert(u"QUILLMERE_BACKEND_URL"_s, u"http://127.0.0.1:%1"_s.arg(server.port()));
        environment.insert(u"QUILLMERE_PUBLIC_KEY"_s, QString::fromLatin1(kTestKey));
        // The panel says at debug level what it shows; the test follows it there.
        environment.insert(u"QT_LOGGING_RULES"_s, u"quillmere.*.info=true;quillmere.panel.debug=true"_s);
        m_environment = environment;
        running = std::make_unique<RunningApplication>(app, QStringList{u"--background"_s}, environment);
        ASSERT_TRUE(running->waitForLog(u"Super+W is the writing panel's shortcut."_s)) << running->log().toStdString();
    }

    // The clipboard as another application leaves it: text and an image, served by this process.
    static void holdClipboard()
    {
        auto *content = new QMimeData;
        content->setText(QString::fromUtf8(heldText));
        content->setData(u"image/png"_s, pngImage());
        QGuiApplication::clipboard()->setMimeData(content);
    }

    bool open(Opening opening)
    {
        if (opening == Opening::shortcut)
            return keyboard::type({u"super+w"_s});
        const Finished asked = runToEnd(cli, {u"panel"_s}, m_environment);
        return asked.exitCode == 0;
    }

    ServerProcess server{QStringList{u"--engine"_s, u"offline"_s, u"--offline-delay"_s, u"0"_s}};
    UserProfile profile;
    std::unique_ptr<RunningApplication> running;

private:
    QProcessEnvironment m_environment;
};

class MainJob : public RunningWithServer, public ::testing::WithParamInterface<std::tuple<Editor, Opening>> {};

TEST_P(MainJob, ProofreadsTheSelectionInPlaceAndPutsTheClipboardBack)
{
    const auto &[editor, opening] = GetParam();
    QTemporaryDir folder;
    const std::unique_ptr<DesktopApplication> window = editor.start(folder);
    ASSERT_TRUE(window->waitForWindow());
    ASSERT_TRUE(window->focus());
    holdClipboard();
    ASSERT_TRUE(keyboard::type({u"ctrl+a"_s}));

    ASSERT_TRUE(open(opening));
    ASSERT_TRUE(running->waitForLog(u"the selection was read: %1 characters"_s.arg(misspelt.size())))
        << running->log().toStdString();
    ASSERT_TRUE(runUntil([&] { return running->hasTheKeyboard(); })) << running->log().toStdString();

    // Proofread is the first tile, active when the panel opens.
    ASSERT_TRUE(keyboard::type({u"Return"_s}));
    ASSERT_TRUE(running->waitForLog(u"the panel shows suggestion (2 corrections)"_s)) << running->log().toStdString();
    ASSERT_TRUE(keyboard::type({u"Return"_s}));
    ASSERT_TRUE(running->waitForLog(u"inserted result pasted"_s)) << running->log().toStdString();

    // The clipboard comes back once the editor has taken the paste.
    EXPECT_TRUE(runUntil([] {
        return readSelection(Selection::clipboard, u"image/png"_s) == pngImage() &&
               readSelection(Selection::clipboard, u"UTF8_STRING"_s) == heldText;
    })) << selectionTargets(Selection::clipboard).join(u' ').toStdString()
        << " / " << readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or("(no text)").toStdString();

    ASSERT_TRUE(window->focus());
    ASSERT_TRUE(keyboard::type({u"ctrl+a"_s, u"ctrl+c"_s}));
    EXPECT_TRUE(runUntil([] { return readSelection(Selection::clipboard, u"UTF8_STRING"_s) == corrected.toUtf8(); }))
        << readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or("(nothing)").toStdString();
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Editor, Opening>> &info)
{
    const auto &[editor, opening] = info.param;
    return std::string(editor.name) + (opening == Opening::shortcut ? "_SuperW" : "_QuillmereCliPanel");
}

INSTANTIATE_TEST_SUITE_P(Editors, MainJob,
                         ::testing::Combine(::testing::ValuesIn(editors),
                                            ::testing::Values(Opening::shortcut, Opening::commandLine)),
                         caseName);

// The desktop's notification service, as users have one: dunst, which keeps what it showed.
class NotificationService {
public:
    NotificationService()
    {
        m_process.start(u"dunst"_s, {});
        m_started = m_process.waitForStarted() &&
                    runUntil([] { return runTool(u"dunstctl"_s, {u"is-paused"_s}).exitCode == 0; });
    }
    ~NotificationService()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }
    NotificationService(const NotificationService &) = delete;
    NotificationService &operator=(const NotificationService &) = delete;

    [[nodiscard]] bool started() const { return m_started; }
    // What it showed, summary and body, as dunst keeps them once closed.
    [[nodiscard]] static QString shown()
    {
        runTool(u"dunstctl"_s, {u"close-all"_s});
        return QString::fromUtf8(runTool(u"dunstctl"_s, {u"history"_s}).output);
    }

private:
    QProcess m_process;
    bool m_started = false;
};

// Where Insert cannot put the result in place of the selection, the user is told where it is: a
// terminal pastes at its cursor, so the panel offers Copy first; Emacs takes no paste keys, so the
// result waits on the clipboard and a notification says how to paste it.
struct Elsewhere {
    const char *name;
    std::function<std::unique_ptr<DesktopApplication>(const QTemporaryDir &)> start;
    QString windowClass;
    std::function<bool(DesktopApplication &)> select; // the misspelt sentence
    QString panelSays;                                // beside Insert
    QString notification;                             // once the panel has gone; empty: none
    bool returnCopies;                                // Return copies the result and the panel stays
};

const Elsewhere elsewhere[] = {
    {"Emacs",
     [](const QTemporaryDir &folder) {
         return std::make_unique<DesktopApplication>(
             u"emacs"_s, QStringList{u"-Q"_s, writeFile(folder, u"doc.txt"_s, misspelt.toUtf8())});
     },
     {},
     // Selected once Emacs has loaded the file and marked the buffer: the region is then PRIMARY.
     [](DesktopApplication &) {
         return keyboard::type({u"ctrl+x"_s, u"h"_s}) && runUntil([] {
                    return readSelection(Selection::primary, u"UTF8_STRING"_s).value_or(QByteArray()).trimmed() ==
                           misspelt.toUtf8();
                });
     },
     u"Insert puts the result on the clipboard — paste it with C-y"_s,
     u"The result is on the clipboard — paste it with C-y"_s,
     false},
    {"Konsole",
     [](const QTemporaryDir &folder) {
         return std::make_unique<DesktopApplication>(
             u"konsole"_s,
             QStringList{
                 u"--separate"_s, u"--hide-menubar"_s, u"--hide-tabbar"_s, u"-e"_s, u"sh"_s, u"-c"_s,
                 u"printf '%1\\n'; stty raw -echo; exec cat > '%2'"_s.arg(misspelt, folder.filePath(u"typed"_s))});
     },
     {},
     [](DesktopApplication &terminal) { return terminal.click(20, 41, 3); },
     u"Pastes at the terminal's cursor"_s,
     {},
     true},
};

class MainJobElsewhere : public RunningWithServer, public ::testing::WithParamInterface<Elsewhere> {};

TEST_P(MainJobElsewhere, TellsTheUserWhereTheResultGoes)
{
    const Elsewhere &target = GetParam();
    const NotificationService notifications;
    ASSERT_TRUE(notifications.started());
    QTemporaryDir folder;
    const std::unique_ptr<DesktopApplication> window = target.start(folder);
    ASSERT_TRUE(window->waitForWindow(target.windowClass));
    ASSERT_TRUE(window->focus());
    ASSERT_TRUE(target.select(*window));

    ASSERT_TRUE(open(Opening::shortcut));
    ASSERT_TRUE(running->waitForLog(u"the selection was read: "_s)) << running->log().toStdString();
    ASSERT_TRUE(running->waitForLog(u"the panel says beside Insert: %1"_s.arg(target.panelSays)))
        << running->log().toStdString();
    ASSERT_TRUE(runUntil([&] { return running->hasTheKeyboard(); })) << running->log().toStdString();
    ASSERT_TRUE(keyboard::type({u"Return"_s}));
    ASSERT_TRUE(running->waitForLog(u"the panel shows suggestion (2 corrections)"_s)) << running->log().toStdString();
    ASSERT_TRUE(keyboard::type({u"Return"_s}));

    EXPECT_TRUE(runUntil([] { return readSelection(Selection::clipboard, u"UTF8_STRING"_s) == corrected.toUtf8(); }))
        << readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or("(nothing)").toStdString();
    if (target.returnCopies) {
        EXPECT_TRUE(running->hasTheKeyboard()) << "copying leaves the panel open";
        ASSERT_TRUE(keyboard::type({u"Escape"_s}));
        ASSERT_TRUE(running->waitForLog(u"the panel is closed"_s)) << running->log().toStdString();
        QFile typed(folder.filePath(u"typed"_s));
        EXPECT_TRUE(!typed.open(QIODevice::ReadOnly) || typed.readAll().isEmpty()) << "nothing reached the terminal";
    } else {
        ASSERT_TRUE(running->waitForLog(u"inserted result left on the clipboard"_s)) << running->log().toStdString();
    }
    if (!target.notification.isEmpty()) {
        QString shown;
        EXPECT_TRUE(runUntil([&] { return (shown = NotificationService::shown()).contains(target.notification); }))
            << shown.toStdString();
    }
}

std::string elsewhereName(const ::testing::TestParamInfo<Elsewhere> &param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Applications, MainJobElsewhere, ::testing::ValuesIn(elsewhere), elsewhereName);

} // namespace

} // namespace quillmere::testing::desktop
