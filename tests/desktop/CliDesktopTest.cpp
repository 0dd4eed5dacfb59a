// quillmere-cli selection and insert as a user runs them, against real applications on the
// headless desktop: a GTK text editor and a terminal.

#include "CliRun.h"
#include "DesktopTest.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace quillmere;
using namespace quillmere::testing::desktop;

namespace {

// Each test opens its own editor or terminal; the fixture only adds a way to read the editor's
// text back through the CLI.
class CliOnTheDesktop : public platform::DesktopTest {
protected:
    // The editor's whole text, read the way a user would check it: select all, ask the CLI.
    QString editorText()
    {
        // Select-all makes the whole text the PRIMARY highlight, and the CLI's output ends in a
        // newline, so the text comes back with "\n" appended. The selection is left covering
        // everything.
        keyboard::type({u"ctrl+a"_s});
        return cli({u"selection"_s, u"--via"_s, u"primary"_s}).out;
    }
};

TEST_F(CliOnTheDesktop, readsTheSelectedWordEachWayAndGivesTheClipboardBack)
{
    auto editor = openEditor(u"alpha bravo charlie"_s);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(keyboard::selectFirstWord());
    // The user's clipboard stays held across all four reads, so the copy case must give it back.
    SelectionOffer userClipboard(Selection::clipboard, u"UTF8_STRING"_s, "the user's text");
    ASSERT_TRUE(userClipboard.isServing());

    const struct {
        QStringList arguments;
        QString path;
    } cases[] = {
        {{u"selection"_s}, u"accessibility"_s},
        {{u"selection"_s, u"--via"_s, u"accessibility"_s}, u"accessibility"_s},
        {{u"selection"_s, u"--via"_s, u"primary"_s}, u"primary"_s},
        {{u"selection"_s, u"--via"_s, u"copy"_s}, u"copy"_s},
    };
    // The first case has no --via and must choose the accessibility path by itself.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, u"alpha\n"_s);
        EXPECT_EQ(run.err, u"read through: "_s + c.path + u"\n"_s);
    }
    // The copy went through the clipboard; the user's text is back, served after the command ended.
    EXPECT_EQ(platform::readUntil([] { return readSelection(Selection::clipboard, u"UTF8_STRING"_s); },
                                  std::optional<QByteArray>("the user's text")),
              std::optional<QByteArray>("the user's text"));
}

TEST_F(CliOnTheDesktop, insertReplacesTheSelectionAndPutsTheClipboardBackWhole)
{
    const struct {
        const char *name;
        QString format;
        QByteArray content;
    } clipboards[] = {
        {"text", u"UTF8_STRING"_s, "the user's text"},
        {"image", u"image/png"_s, pngImage()},
    };
    for (const auto &clipboard : clipboards) {
        SCOPED_TRACE(clipboard.name);
        // A fresh editor each round puts "alpha" back after the previous round replaced it.
        auto editor = openEditor(u"alpha bravo charlie"_s);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(keyboard::selectFirstWord());
        SelectionOffer userClipboard(Selection::clipboard, clipboard.format, clipboard.content);
        ASSERT_TRUE(userClipboard.isServing());

        const CliRun run = cli({u"insert"_s, u"Omega"_s});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());

        // Polls until the replacement shows; editorText selects all again on each try.
        EXPECT_EQ(platform::readUntil([this] { return editorText(); }, u"Omega bravo charlie\n"_s),
                  u"Omega bravo charlie\n"_s);
        // The user's clipboard must be back whole, PNG bytes included, in the format it was
        // offered in.
        EXPECT_EQ(readSelection(Selection::clipboard, clipboard.format), clipboard.content);
    }
}

TEST_F(CliOnTheDesktop, insertWithNothingSelectedLeavesTheTextOnTheClipboard)
{
    auto editor = openEditor(u"alpha"_s);
    ASSERT_TRUE(editor);
    // The insert replaces this offer's text, so what is read back must be the inserted word.
    SelectionOffer userClipboard(Selection::clipboard, u"UTF8_STRING"_s, "the user's text");

    const CliRun run = cli({u"insert"_s, u"Omega"_s});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, u"Nothing is selected: the text is on the clipboard.\n"_s);
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s), QByteArray("Omega"));
    EXPECT_FALSE(selectionTargets(Selection::clipboard).contains(u"x-kde-passwordManagerHint"_s))
        << "text for the user to paste is not kept out of clipboard histories";
    // The editor is untouched, because no paste happened.
    EXPECT_EQ(editorText(), u"alpha\n"_s);
}

TEST_F(CliOnTheDesktop, aTerminalReceivesNeitherCtrlCNorCtrlV)
{
    QTemporaryDir files;
    const QString log = files.filePath(u"keys"_s);
    const QString ready = files.filePath(u"ready"_s);
    // Raw mode: an interrupt or a literal-next key arrives as its byte instead of acting.
    auto terminal =
        startTerminal(u"printf 'hello world\\n'; stty raw -echo; touch '%1'; exec cat > '%2'"_s.arg(ready, log));
    ASSERT_TRUE(terminal->waitForWindow());
    ASSERT_TRUE(terminal->focus());
    // The ready file is touched only after stty raw, so waiting for it makes later keys arrive at
    // cat as bytes rather than as signals.
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return QFile::exists(ready); }));
    ASSERT_TRUE(terminal->click(12, 8, 2)); // the word "hello"

    // With no --via, the terminal's selection is read through the highlight.
    const CliRun read = cli({u"selection"_s});
    EXPECT_EQ(read.out, u"hello\n"_s);
    EXPECT_EQ(read.err, u"read through: primary\n"_s);

    const CliRun copied = cli({u"selection"_s, u"--via"_s, u"copy"_s});
    // The copy path finds nothing to copy in a terminal and exits 1.
    EXPECT_EQ(copied.exitCode, 1);
    EXPECT_EQ(copied.err, u"Nothing is selected.\n"_s);

    const CliRun inserted = cli({u"insert"_s, u"Omega"_s});
    EXPECT_EQ(inserted.exitCode, 0);
    EXPECT_EQ(inserted.err, u"This application takes no paste shortcut: the text is on the clipboard.\n"_s);

    const auto keysReceived = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // An empty log shows that the insert sent no chord to the terminal's program.
    EXPECT_EQ(keysReceived(), QByteArray());
    // The log does catch a chord when one is sent.
    ASSERT_TRUE(keyboard::type({u"ctrl+c"_s}));
    // In raw mode, Ctrl+C reaches cat as the single byte 0x03, which shows the log would have
    // caught one.
    EXPECT_EQ(platform::readUntil(keysReceived, QByteArray("\x03")), QByteArray("\x03"));
}

} // namespace
