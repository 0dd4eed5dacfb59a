/*
 * Runs each application in the parameter table through the same user journeys. SetUp starts it on
 * its document in the temporary directory, waits for its window and focuses it; for applications
 * read through accessibility, it also waits until their focused text answers. The tests then
 * select the first word by keyboard or mouse, run quillmere-cli, and compare its output, error
 * text and exit code with what the parameter allows. The fixture's files and application are set
 * in SetUp, and every test and selectFirstWord rely on them. The free helpers supply a key
 * sequence, a select-all copy reader and a gtest case name.
 */
#include "ApplicationMatrix.h"

#include "CliRun.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"

#include "platform/AccessibilitySwitch.h"

#include <cstdio>

using namespace Qt::StringLiterals;
using quillmere::platform::readUntil;

namespace quillmere::testing::desktop {

namespace {

// Asks until the run gives the expected output, for applications that update what they offer a
// moment after the keys.
CliRun selectionUntil(const QString &expectedOut)
{
    CliRun run;
    // Each try reruns the CLI and keeps that run, so after five seconds the last run is returned
    // even when it never matched, letting the caller's EXPECT show the actual output.
    runUntil([&] { return (run = cli({u"selection"_s})).out == expectedOut; }, std::chrono::seconds(5));
    return run;
}

} // namespace

QStringList keyboardFirstWord()
{
    // ctrl+Home then Home put the caret before the first character, and each of the five
    // shift+Right adds one character, so the selection is exactly the five letters of "alpha".
    return {u"ctrl+Home"_s,   u"Home"_s,        u"shift+Right"_s, u"shift+Right"_s,
            u"shift+Right"_s, u"shift+Right"_s, u"shift+Right"_s};
}

QByteArray copiedAfterSelectingAll()
{
    keyboard::type({u"ctrl+a"_s, u"ctrl+c"_s});
    QByteArray copied;
    // Polls until the copy shows on the clipboard; a failed read becomes an empty array and keeps
    // the poll going, and the last read is returned if "bravo charlie" never appears.
    runUntil([&] {
        copied = readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or(QByteArray());
        return copied.contains("bravo charlie");
    });
    return copied;
}

std::string matrixCaseName(const ::testing::TestParamInfo<MatrixApplication> &info)
{
    std::string name;
    // Keeps only letters and digits, which gtest accepts in a case name; for example "Text Editor
    // (GTK)" becomes "TextEditorGTK". The cast to unsigned char keeps std::isalnum defined for
    // bytes above 127.
    for (const char *c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    }
    return name;
}

void ApplicationMatrix::SetUpTestSuite()
{
    // As Quillmere does at start: browsers and Qt 6 applications started afterwards can be read.
    ASSERT_TRUE(platform::createAccessibilitySwitch()->switchOn());
}

void ApplicationMatrix::SetUp()
{
    DesktopTest::SetUp();
    // The application is started on a document inside this directory and document() reads it from
    // there, so a directory that could not be created stops the test here.
    ASSERT_TRUE(files.isValid());
    application = GetParam().start(files);
    // The window is awaited by the parameter's class and ready title, and on failure the message
    // names the application that never showed one.
    ASSERT_TRUE(application->waitForWindow(GetParam().windowClass, GetParam().readyTitle))
        << GetParam().name << " showed no window";
    ASSERT_TRUE(application->focus());
    // Ready once its focused text answers (the first question also has a large application build
    // its accessible objects, which takes longer than a reading may).
    if (GetParam().readThrough == u"accessibility"_s) {
        // On the accessibility path, the answer "Nothing is selected." means the focused text was
        // reached and reported no selection; any other answer keeps the poll going.
        ASSERT_TRUE(runUntil([] {
            return cli({u"selection"_s, u"--via"_s, u"accessibility"_s}).err == u"Nothing is selected.\n"_s;
        })) << "its focused text never answered";
    }
}

void ApplicationMatrix::selectFirstWord()
{
    const MatrixApplication &app = GetParam();
    // An empty key list marks an application the keyboard cannot select in, and a double click
    // (count 2) at firstWord is used instead.
    if (!app.selectFirstWord.isEmpty())
        ASSERT_TRUE(keyboard::type(app.selectFirstWord));
    else
        ASSERT_TRUE(application->click(app.firstWord.x(), app.firstWord.y(), 2));
}

TEST_P(ApplicationMatrix, readsTheSelectionMadeEitherWayAndNothingOnceItIsGone)
{
    const MatrixApplication &app = GetParam();
    const struct {
        const char *name;
        bool byKeyboard;
    } ways[] = {{"by keyboard", true}, {"by mouse", false}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // Applications with no selecting keys, such as terminals, run only the mouse way.
        if (way.byKeyboard && app.selectFirstWord.isEmpty())
            continue;
        if (way.byKeyboard)
            ASSERT_TRUE(keyboard::type(app.selectFirstWord));
        else
            ASSERT_TRUE(application->click(app.firstWord.x(), app.firstWord.y(), 2));
        const CliRun live = selectionUntil(u"alpha\n"_s);
        EXPECT_EQ(live.out, u"alpha\n"_s);
        // The error stream names the path that read the selection, and it must be the one the
        // parameter declares.
        EXPECT_EQ(live.err, u"read through: "_s + app.readThrough + u"\n"_s);
        EXPECT_EQ(live.exitCode, 0);

        // Each way undoes its own selection: the deselecting keys after the keyboard, a single
        // click at elsewhere after the mouse.
        if (way.byKeyboard)
            ASSERT_TRUE(keyboard::type(app.deselect));
        else
            ASSERT_TRUE(application->click(app.elsewhere.x(), app.elsewhere.y()));
        // Where the highlight is all that can be asked, whatever the application still offers there
        // is read, labelled as such.
        const QString staleOut =
            app.staleHighlightRead
                ? QString::fromUtf8(readSelection(Selection::primary, u"UTF8_STRING"_s).value_or("?")) + u"\n"_s
                : QString();
        // With staleHighlightRead, the expectation is whatever PRIMARY holds right now plus a
        // newline ("?\n" if it cannot be read); otherwise it is empty output. The poll waits for
        // the CLI to give that.
        const CliRun stale = selectionUntil(staleOut);
        EXPECT_EQ(stale.out, staleOut) << "with the old highlight still offered";
        EXPECT_EQ(stale.err, app.staleHighlightRead ? u"read through: primary\n"_s : u"Nothing is selected.\n"_s);

        {
            // Another application took the highlight and went away: nobody holds it.
            SelectionOffer other(Selection::primary, u"UTF8_STRING"_s, "other application's highlight");
            // The offer owns PRIMARY only inside this block, and leaving the block ends the
            // ownership, so no client holds the highlight when the CLI runs.
            ASSERT_TRUE(other.isServing());
        }
        ASSERT_TRUE(application->focus());
        const CliRun ownerless = cli({u"selection"_s});
        EXPECT_EQ(ownerless.out, QString()) << "with nobody holding the highlight";
        EXPECT_EQ(ownerless.err, u"Nothing is selected.\n"_s);
        // Exit code 1 is the nothing-selected result, unlike the 0 of the live read above.
        EXPECT_EQ(ownerless.exitCode, 1);
    }
}

TEST_P(ApplicationMatrix, insertReplacesTheWordOrLeavesItOnTheClipboardAndTheClipboardComesBackWhole)
{
    const MatrixApplication &app = GetParam();
    const struct {
        const char *name;
        QString format;
        QByteArray content;
        QString word;
    } clipboards[] = {
        {"text", u"UTF8_STRING"_s, "the user's text", u"Omega"_s},
        {"HTML", u"text/html"_s, "<p>the <b>user's</b> page</p>", u"Sigma"_s},
        {"image", u"image/png"_s, pngImage(), u"Delta"_s},
    };
    // Tracks the document's current first word, because each pasting round replaces it: after the
    // text round, the HTML round selects and expects "Omega".
    QString firstWord = u"alpha"_s;
    QByteArray typed; // into a terminal's program
    for (const auto &clipboard : clipboards) {
        SCOPED_TRACE(clipboard.name);
        selectFirstWord();
        ASSERT_EQ(selectionUntil(firstWord + u"\n"_s).out, firstWord + u"\n"_s);
        // Another client holds the user's clipboard during the insert, so its return in the same
        // format can be checked.
        SelectionOffer userClipboard(Selection::clipboard, clipboard.format, clipboard.content);
        ASSERT_TRUE(userClipboard.isServing());

        const CliRun run = cli({u"insert"_s, clipboard.word});
        if (app.pastes) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_EQ(run.err, QString());
            // The user's clipboard must come back byte for byte in its own format; readUntil polls
            // until it matches and returns the last read.
            EXPECT_EQ(readUntil([&] { return readSelection(Selection::clipboard, clipboard.format); },
                                std::optional(clipboard.content)),
                      clipboard.content);
            // A terminal's record grows by each pasted word (after two rounds "OmegaSigma"), while
            // an editor's first word is replaced.
            if (app.terminal)
                typed += clipboard.word.toUtf8();
            else
                firstWord = clipboard.word;
        } else {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.err, u"This application takes no paste shortcut: the text is on the clipboard.\n"_s);
            EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s), clipboard.word.toUtf8());
            // The text left for the user must not carry the password-manager hint, so clipboard
            // histories may keep it.
            EXPECT_FALSE(selectionTargets(Selection::clipboard).contains(u"x-kde-passwordManagerHint"_s));
        }
        ASSERT_TRUE(application->focus());
        if (app.terminal) {
            // Comparing the whole typed record shows that nothing else, such as a ^C byte, reached
            // the terminal's program.
            EXPECT_EQ(readUntil([&] { return app.document(files); }, typed), typed) << "and never a ^C";
        } else {
            // Only the leading part is compared, ignoring the second line; after the HTML round,
            // for example, it is "Sigma bravo charlie".
            const QByteArray expected = firstWord.toUtf8() + " bravo charlie";
            EXPECT_EQ(readUntil([&] { return app.document(files).left(expected.size()); }, expected), expected);
        }
    }
}

// The edit through accessibility is reported as done only when the document holds it, and leaves the
// document as it was otherwise. What one Undo then does is the application's: it is recorded
// (direct_edit in the test report) for choosing where the edit could replace the paste.
TEST_P(ApplicationMatrix, anEditThroughAccessibilityIsExactOrLeavesTheDocumentAsItWas)
{
    const MatrixApplication &app = GetParam();
    if (app.terminal)
        GTEST_SKIP() << "a terminal's screen is its program's output, not a document";
    selectFirstWord();
    ASSERT_EQ(selectionUntil(u"alpha\n"_s).out, u"alpha\n"_s);

    // Asks for the edit through accessibility alone, with no paste.
    const CliRun edit = cli({u"insert"_s, u"--via"_s, u"accessibility"_s, u"Omega"_s});
    if (app.readThrough != u"accessibility"_s) {
        EXPECT_EQ(edit.exitCode, 1) << "reported as done where the element cannot be reached";
    }
    ASSERT_TRUE(application->focus());
    const QByteArray original = "alpha bravo charlie";
    // The document must match the reported outcome: exit 0 demands the replaced word, and any
    // other code demands the untouched original.
    const QByteArray expected = edit.exitCode == 0 ? QByteArray("Omega bravo charlie") : original;
    EXPECT_EQ(readUntil([&] { return app.document(files).left(expected.size()); }, expected), expected)
        << edit.err.toStdString();

    // A failed edit is recorded with the CLI's own message.
    QString verdict = edit.err.trimmed();
    if (edit.exitCode == 0) {
        ASSERT_TRUE(keyboard::type({u"ctrl+z"_s}));
        // If the original never returns, readUntil gives the last read, and that text goes into
        // the verdict.
        const QByteArray undone = readUntil([&] { return app.document(files).left(original.size()); }, original);
        verdict = undone == original ? u"replaced; one Undo restores the word"_s
                                     : u"replaced; after one Undo: \"%1\""_s.arg(QString::fromUtf8(undone));
    }
    // The verdict is stored as a property of this case in gtest's report and also printed.
    RecordProperty("direct_edit", verdict.toStdString());
    std::printf("direct edit in %s: %s\n", app.name, qPrintable(verdict));
}

} // namespace quillmere::testing::desktop
