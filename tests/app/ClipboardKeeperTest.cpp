// What an ending program does with what it owns on the clipboard, on the in-memory clipboard and
// the manual clock, with real processes as keepers.

#include "panel/selection/ClipboardKeeper.h"

#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryClipboard.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere;
using panel::ClipboardKeeper;
using namespace std::chrono_literals;

namespace {

// Three formats, one of them binary. The explicit length of 10 keeps the bytes after the embedded
// zero, which a C-string constructor would cut off.
const platform::ClipboardContents userContents{
    {u"text/plain"_s, "the user's text"},
    {u"text/html"_s, "<b>the user's</b> text"},
    {u"image/png"_s, QByteArray("\x89PNG\r\n\x1a\n\0\1", 10)},
};

// A path that cannot be started, so any attempt to hand over through it fails.
const ClipboardKeeper::Command missingKeeper{u"/nonexistent/quillmere-keeper"_s, {}};

class KeepAfterExit : public ::testing::Test {
protected:
    void keep(const ClipboardKeeper::Command &keeper)
    {
        // Each answer is appended rather than stored, so the tests see both how many times the
        // callback ran and with what value.
        ClipboardKeeper::keepAfterExit(clipboard, clock, keeper, &context, [this](bool kept) { answers.append(kept); });
    }

    // A keeper that writes what it was handed to a file and ends.
    [[nodiscard]] ClipboardKeeper::Command recordingKeeper() const
    {
        // With sh -c, the word after the script becomes $0, so the script copies its standard
        // input into the file in the temporary folder.
        return {u"/bin/sh"_s, {u"-c"_s, uR"(cat > "$0")"_s, handedFile()}};
    }
    [[nodiscard]] QString handedFile() const { return folder.filePath(u"handed"_s); }
    [[nodiscard]] QByteArray handed() const
    {
        QFile file(handedFile());
        // A file not yet written reads as empty. This lets runUntil poll before the keeper process
        // has produced anything.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    platform::MemoryClipboard clipboard;
    platform::ManualClock clock;
    QObject context;
    QTemporaryDir folder;
    QList<bool> answers;
};

TEST_F(KeepAfterExit, StartsNoKeeperWhenNothingOfOursWouldBeLost)
{
    const struct {
        const char *name;
        std::function<void()> arrange;
    } cases[] = {
        {"another application's copy", [&] { clipboard.copyFromOutside(userContents); }},
        {"ours, where a clipboard manager takes it over",
         [&] {
             clipboard.writeContents(userContents);
             // With a clipboard manager running, our contents survive without a keeper, so the
             // answer is a kept clipboard without trying one.
             clipboard.managerRuns = true;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        c.arrange();
        // Trying this keeper would fail: a kept clipboard proves none was tried.
        keep(missingKeeper);
        // Exactly one true answer, checked straight after keep returns with no event-loop turn, so
        // the answer comes synchronously.
        EXPECT_EQ(answers, QList<bool>{true});
    }
}

TEST_F(KeepAfterExit, OursGoesWholeToAKeeperAndCountsAsKeptOnceTheKeeperTakesIt)
{
    clipboard.writeContents(userContents);
    keep(recordingKeeper());
    // The keeper receives the encoded clipboard on standard input. Polling the file waits until
    // the process has written all of it.
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return handed() == ClipboardKeeper::encode(userContents); }))
        << handed().toStdString();
    // Decoding what was handed over gives back all three formats unchanged.
    EXPECT_EQ(ClipboardKeeper::decode(handed()), userContents);

    // One millisecond before the limit, no answer has come yet, even though the keeper has already
    // written the data.
    clock.advance(ClipboardKeeper::handOverLimit - 1ms);
    EXPECT_TRUE(answers.isEmpty());
    // The keeper's claim, as this process sees it.
    clipboard.copyFromOutside(userContents);
    // A copy from outside stands for another process taking the clipboard. That is what turns the
    // wait into a kept answer.
    EXPECT_EQ(answers, QList<bool>{true});
    clock.advance(1h);
    clipboard.copyTextFromOutside(u"later"_s);
    // After the answer, neither an hour passing nor a further outside copy produces a second
    // answer.
    EXPECT_EQ(answers, QList<bool>{true});
}

TEST_F(KeepAfterExit, GivesUpOnAKeeperThatDoesNotTakeTheClipboardInTime)
{
    const struct {
        const char *name;
        ClipboardKeeper::Command keeper;
        std::chrono::milliseconds givesUpAfter;
    } cases[] = {
        {"it never takes it", {u"/bin/true"_s, {}}, ClipboardKeeper::handOverLimit},
        {"it cannot start", missingKeeper, 0ms},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        clipboard.writeContents(userContents);
        keep(c.keeper);
        // A keeper that cannot start fails at once, so no time has to pass. One that starts but
        // never claims the clipboard is given up at exactly handOverLimit. The test checks one
        // millisecond before the limit, then at it.
        if (c.givesUpAfter > 0ms) {
            clock.advance(c.givesUpAfter - 1ms);
            EXPECT_TRUE(answers.isEmpty());
            clock.advance(1ms);
        }
        EXPECT_EQ(answers, QList<bool>{false});
        // A change that comes too late changes nothing.
        clipboard.copyTextFromOutside(u"late"_s);
        EXPECT_EQ(answers, QList<bool>{false});
    }
}

TEST(ClipboardKeeperInput, RefusesWhatIsNotAWholeClipboard)
{
    // The truncated and extended cases are made from a real encoding, so they differ from valid
    // input only at the end.
    const QByteArray whole = ClipboardKeeper::encode(userContents);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"nothing", {}},
        {"another format", "text on standard input"},
        {"cut short", whole.left(whole.size() - 3)},
        {"with more after it", whole + "x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardKeeper::decode(c.bytes), std::nullopt);
    }
    // An empty clipboard round-trips to empty contents. This is distinct from the nullopt returned
    // for refused input.
    EXPECT_EQ(ClipboardKeeper::decode(ClipboardKeeper::encode({})), platform::ClipboardContents());
}

} // namespace
