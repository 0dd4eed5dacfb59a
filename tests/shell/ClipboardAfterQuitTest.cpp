// The user's clipboard after Quillmere quits, in the real application on the headless desktop.
// Quillmere owns the clipboard once it has put it back after inserting a result; then it quits, on
// SIGTERM (as at logout) or by the tray's Quit, on a desktop without a clipboard manager (its
// keeper serves the clipboard on) and on one with (the manager takes it over). Text, HTML and an
// image are all still there for the next paste.

#include "XEmbedTray.h"
#include "support/desktop/RunningApplication.h"

#include "support/EventLoop.h"
#include "support/desktop/DesktopApplication.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"
#include "support/server/ServerProcess.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace quillmere::testing::desktop {

namespace {

const QString app = QStringLiteral(QUILLMERE_APP_EXECUTABLE);
const QString cli = QStringLiteral(QUILLMERE_CLI_EXECUTABLE);

const QByteArray heldText = "what the user had copied";
const QByteArray heldHtml = "<p>what the <b>user</b> had copied</p>";

enum class Quitting { sigterm, trayQuit };
enum class Keeping { keeper, clipboardManager };

// The user's clipboard as another application reads it: what the user had copied, every format.
bool holdsTheUsersClipboard()
{
    return readSelection(Selection::clipboard, u"UTF8_STRING"_s) == heldText &&
           readSelection(Selection::clipboard, u"text/html"_s) == heldHtml &&
           readSelection(Selection::clipboard, u"image/png"_s) == pngImage();
}

QString describeClipboard()
{
    return selectionTargets(Selection::clipboard).join(u' ') + u" / "_s +
           QString::fromUtf8(readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or("(no text)"));
}

// The keepers that copies of Quillmere run with this environment started as they ended, by process id.
QStringList keepersRunningWith(const QProcessEnvironment &environment)
{
    const QByteArray profile = "XDG_CONFIG_HOME=" + environment.value(u"XDG_CONFIG_HOME"_s).toLocal8Bit();
    QStringList keepers;
    for (const QString &process : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile commandLine(u"/proc/%1/cmdline"_s.arg(process));
        QFile processEnvironment(u"/proc/%1/environ"_s.arg(process));
        if (!commandLine.open(QIODevice::ReadOnly) || !processEnvironment.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = commandLine.readAll().split('\0');
        if (arguments.size() >= 2 && QFileInfo(QString::fromLocal8Bit(arguments[0])).fileName() == u"quillmere"_s &&
            arguments[1] == "--keep-clipboard" && processEnvironment.readAll().split('\0').contains(profile))
            keepers.append(process);
    }
    return keepers;
}

class ClipboardAfterQuit : public ::testing::TestWithParam<std::tuple<Quitting, Keeping>> {
protected:
    void SetUp() override
    {
        const auto [quitting, keeping] = GetParam();
        if (keeping == Keeping::clipboardManager) {
            manager.emplace();
            ASSERT_TRUE(manager->isRunning());
        } else {
            ASSERT_FALSE(selectionHasOwner("CLIPBOARD_MANAGER"));
        }
        if (quitting == Quitting::trayQuit) {
            tray.emplace();
            ASSERT_TRUE(runUntil(xembedTrayRuns));
        }
        environment = profile.environment();
        environment.insert(u"QUILLMERE_BACKEND_URL"_s, u"http://127.0.0.1:%1"_s.arg(server.port()));
        environment.insert(u"QUILLMERE_PUBLIC_KEY"_s, QString::fromLatin1(kTestKey));
        // The panel says at debug level what it shows; the test follows it there.
        environment.insert(u"QT_LOGGING_RULES"_s, u"quillmere.*.info=true;quillmere.panel.debug=true"_s);
        running = std::make_unique<RunningApplication>(app, QStringList{u"--background"_s}, environment);
        ASSERT_TRUE(running->waitForLog(u"Super+W is the writing panel's shortcut."_s)) << running->log().toStdString();
    }

    void TearDown() override
    {
        // The next copy ends a keeper that still serves the clipboard.
        const SelectionOffer next(Selection::clipboard, u"UTF8_STRING"_s, "the next copy");
        EXPECT_TRUE(next.isServing());
        EXPECT_TRUE(runUntil([&] { return keepersRunningWith(environment).isEmpty(); }))
            << keepersRunningWith(environment).join(u' ').toStdString();
    }

    // The clipboard as the user left it in another application (this process); Quillmere borrows
    // it to paste the result, and puts it back as its own.
    void insertAResultAndHaveTheClipboardPutBack()
    {
        QTemporaryDir folder;
        const std::unique_ptr<DesktopApplication> editor =
            startTextEditor(writeFile(folder, u"doc.txt"_s, "Teh cat sat on teh mat."));
        ASSERT_TRUE(editor->waitForWindow());
        ASSERT_TRUE(editor->focus());
        auto *held = new QMimeData;
        held->setText(QString::fromUtf8(heldText));
        held->setHtml(QString::fromUtf8(heldHtml));
        held->setData(u"image/png"_s, pngImage());
        QGuiApplication::clipboard()->setMimeData(held);
        ASSERT_TRUE(keyboard::type({u"ctrl+a"_s}));

        ASSERT_EQ(runToEnd(cli, {u"panel"_s}, environment).exitCode, 0);
        ASSERT_TRUE(running->waitForLog(u"the selection was read"_s)) << running->log().toStdString();
        // Proofread is the first tile, active when the panel opens; Return again inserts.
        ASSERT_TRUE(runUntil([&] { return running->hasTheKeyboard(); })) << running->log().toStdString();
        ASSERT_TRUE(keyboard::type({u"Return"_s}));
        ASSERT_TRUE(running->waitForLog(u"the panel shows suggestion"_s)) << running->log().toStdString();
        ASSERT_TRUE(keyboard::type({u"Return"_s}));
        ASSERT_TRUE(running->waitForLog(u"inserted result pasted"_s)) << running->log().toStdString();

        ASSERT_TRUE(runUntil(holdsTheUsersClipboard)) << describeClipboard().toStdString();
        ASSERT_FALSE(QGuiApplication::clipboard()->ownsClipboard()) << "the clipboard was not put back by Quillmere";
    }

    // Right-click on the tray icon, its last item, and Quit in the question that follows.
    void quitFromTheTray()
    {
        QString icon;
        ASSERT_TRUE(runUntil([&] { return !(icon = tray->dockedIcon()).isEmpty(); }));
        const auto shownWindows = [] {
            return QString::fromUtf8(
                       runTool(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--class"_s, u"quillmere"_s}).output)
                .split(u'\n', Qt::SkipEmptyParts)
                .size();
        };
        const qsizetype beforeMenu = shownWindows();
        ASSERT_EQ(
            runTool(u"xdotool"_s, {u"mousemove"_s, u"--window"_s, icon, u"8"_s, u"8"_s, u"click"_s, u"3"_s}).exitCode,
            0);
        ASSERT_TRUE(runUntil([&] { return shownWindows() > beforeMenu; })) << "no menu";
        ASSERT_TRUE(keyboard::type({u"Up"_s, u"Return"_s}));
        const QStringList question = running->windowsOnceThereAre(1);
        ASSERT_EQ(question.size(), 1);
        ASSERT_EQ(runTool(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, question.first()}).exitCode, 0);
        ASSERT_TRUE(keyboard::type({u"Return"_s}));
    }

    ServerProcess server{QStringList{u"--engine"_s, u"offline"_s, u"--offline-delay"_s, u"0"_s}};
    UserProfile profile;
    QProcessEnvironment environment;
    std::optional<ClipboardManager> manager;
    std::optional<XEmbedTray> tray;
    std::unique_ptr<RunningApplication> running;
};

TEST_P(ClipboardAfterQuit, StillHoldsWhatTheUserHadCopied)
{
    insertAResultAndHaveTheClipboardPutBack();
    if (HasFatalFailure())
        return;

    if (std::get<Quitting>(GetParam()) == Quitting::sigterm) {
        EXPECT_EQ(running->terminate(), 0) << running->log().toStdString();
    } else {
        quitFromTheTray();
        EXPECT_EQ(running->waitForExit(), 0) << running->log().toStdString();
    }
    EXPECT_FALSE(running->log().contains(u"could not be kept"_s)) << running->log().toStdString();
    // A clipboard manager claims the clipboard once its owner has gone; a keeper before that.
    EXPECT_TRUE(runUntil(holdsTheUsersClipboard)) << describeClipboard().toStdString();
    EXPECT_EQ(keepersRunningWith(environment).size(), std::get<Keeping>(GetParam()) == Keeping::keeper ? 1 : 0);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Quitting, Keeping>> &info)
{
    const auto &[quitting, keeping] = info.param;
    return std::string(quitting == Quitting::sigterm ? "Sigterm" : "TrayQuit") +
           (keeping == Keeping::keeper ? "_Keeper" : "_ClipboardManager");
}

INSTANTIATE_TEST_SUITE_P(Endings, ClipboardAfterQuit,
                         ::testing::Combine(::testing::Values(Quitting::sigterm, Quitting::trayQuit),
                                            ::testing::Values(Keeping::keeper, Keeping::clipboardManager)),
                         caseName);

} // namespace

} // namespace quillmere::testing::desktop
