/*
 * Tests the file-backed preferences store against a real file in a temporary folder. Values of
 * every supported type must round-trip through JSON, and saves wait for the next event-loop turn
 * unless forced by flush or destruction. Entries it cannot read are dropped with one warning each,
 * and a file it cannot parse at all is moved aside. Write failures are reported through lastError
 * and the writeFailed signal while the values stay in memory.
 */
#include "platform/linux/FilePreferences.h"

#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using quillmere::platform::FilePreferences;
using namespace Qt::Literals::StringLiterals;

namespace {

// The fixture gives each test its own temporary root, which is removed along with the fixture.
class FilePreferencesTest : public ::testing::Test {
protected:
    // Two folders that do not exist yet: the store has to make them.
    [[nodiscard]] QString folder() const { return m_root.filePath(u"config/quillmere"_s); }
    [[nodiscard]] QString path() const { return folder() + u"/preferences.json"_s; }

    // Plants raw contents as the preferences file, creating the folders first. An ASSERT inside a
    // void helper only returns from the helper, so the calling test carries on after a failure.
    void writeFile(const QByteArray &contents) const
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }

    // Lists everything in the preferences folder, files and folders alike, so tests can see what
    // the store left beside its file, such as a moved-aside copy.
    [[nodiscard]] QStringList filesBesideThePreferences() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_root;
};

TEST_F(FilePreferencesTest, EveryValueTypeSurvivesARestart)
{
    // Each case is a value the JSON form could lose: embedded zero and high bytes, empty values,
    // quotes and backslashes, and both 64-bit extremes. It also covers 2^62+1, which a double
    // cannot hold exactly, and a string shaped like the store's tagged objects.
    const struct {
        QString key;
        QVariant value;
    } cases[] = {
        {u"bytes"_s, QByteArray("\0a\0b\xff", 5)},
        {u"noBytes"_s, QByteArray("")},
        {u"text"_s, u"Grüße, 世界 👋 \"quoted\" \\ $data"_s},
        {u"noText"_s, QString(u""_s)},
        {u"true"_s, true},
        {u"false"_s, false},
        {u"twoToThe62"_s, qint64(1) << 62},
        {u"notADouble"_s, (qint64(1) << 62) + 1},
        {u"smallest"_s, std::numeric_limits<qint64>::min()},
        {u"largest"_s, std::numeric_limits<qint64>::max()},
        {u"zero"_s, qint64(0)},
        {u"date"_s, QDateTime(QDate(2026, 3, 1), QTime(8, 30, 15, 123), Qt::UTC)},
        {u"emptyList"_s, QStringList{}},
        {u"list"_s, QStringList{u"a"_s, u""_s, u"ünïcode"_s}},
        {u"looksTagged"_s, u"{\"$date\": \"2026-01-01T00:00:00Z\"}"_s},
    };
    {
        FilePreferences prefs(path());
        for (const auto &c : cases)
            ASSERT_TRUE(prefs.setValue(c.key, c.value)) << c.key.toStdString();
        // Destroyed without the event loop ever running: the destructor has to save.
    }

    FilePreferences reloaded(path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const QVariant value = reloaded.object(c.key);
        // The type must match as well, so an integer coming back as a double, or bytes as text,
        // fails even where the values compare equal.
        EXPECT_EQ(value.metaType(), c.value.metaType());
        EXPECT_EQ(value, c.value);
    }
    // The group and other bits must all be clear, so only the owner can read or write the saved
    // file.
    const QFileDevice::Permissions forOthers =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(path()) & forOthers, QFileDevice::Permissions());
}

TEST_F(FilePreferencesTest, DatesFromOtherZonesComeBackAsTheSameInstantInUtc)
{
    // 23:59:59.999 at UTC+2 is 21:59:59.999 UTC on the same day, which is what the last check
    // expects.
    const QDateTime inBerlin(QDate(2026, 7, 1), QTime(23, 59, 59, 999), Qt::OffsetFromUTC, 2 * 3600);
    {
        FilePreferences prefs(path());
        prefs.setValue(u"when"_s, inBerlin);
    }
    const std::optional<QDateTime> reloaded = FilePreferences(path()).date(u"when"_s);
    ASSERT_TRUE(reloaded.has_value());
    EXPECT_EQ(*reloaded, inBerlin);
    EXPECT_EQ(reloaded->timeSpec(), Qt::UTC);
    EXPECT_EQ(reloaded->time(), QTime(21, 59, 59, 999));
}

TEST_F(FilePreferencesTest, ChangesAreSavedTogetherOnTheNextTurnOfTheEventLoop)
{
    FilePreferences prefs(path());
    prefs.setValue(u"appTheme"_s, u"dark"_s);
    prefs.setValue(u"iCloudSync"_s, true);
    // Setting values alone writes nothing, because the save waits for the event loop.
    EXPECT_FALSE(QFile::exists(path()));

    // One turn of the loop writes both changes, and a second store reads them back from disk.
    QCoreApplication::processEvents();
    {
        FilePreferences reader(path());
        EXPECT_EQ(reader.string(u"appTheme"_s), u"dark"_s);
        EXPECT_TRUE(reader.boolean(u"iCloudSync"_s));
    }

    prefs.remove(u"appTheme"_s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(FilePreferences(path()).contains(u"appTheme"_s));
    EXPECT_TRUE(prefs.lastError().isEmpty());
}

TEST_F(FilePreferencesTest, UnreadableEntriesAreSkippedWithOneWarningEach)
{
    // Each bad entry breaks a different rule. The rules are a non-integer or out-of-range number,
    // null, a list holding a non-string, tag contents that do not parse, an unknown tag, two tags
    // in one object, and an untagged nested object.
    writeFile(R"({
        "kept": "yes",
        "keptNumber": 3.0,
        "fraction": 1.5,
        "huge": 1e30,
        "nothing": null,
        "mixedList": ["a", 1],
        "badBase64": {"$data": "!!not base64!!"},
        "badDate": {"$date": "yesterday"},
        "unknownTag": {"$colour": "red"},
        "twoTags": {"$data": "", "$date": "2026-01-01T00:00:00Z"},
        "nestedObject": {"a": {"b": 1}}
    })");
    const QStringList bad = {u"fraction"_s, u"huge"_s,       u"nothing"_s, u"mixedList"_s,   u"badBase64"_s,
                             u"badDate"_s,  u"unknownTag"_s, u"twoTags"_s, u"nestedObject"_s};

    LogCapture warnings("quillmere.platform", QtWarningMsg);
    FilePreferences prefs(path());

    EXPECT_EQ(prefs.string(u"kept"_s), u"yes"_s);
    EXPECT_EQ(prefs.integer(u"keptNumber"_s), 3);
    for (const QString &key : bad) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(prefs.contains(key));
        // Exactly one warning must name the key. The trailing space stops one key from matching a
        // longer key that starts with it.
        EXPECT_EQ(warnings.countContaining(u"preference "_s + key + u' '), 1);
    }
    // No warnings beyond those are allowed, so the good entries load silently.
    EXPECT_EQ(warnings.messages().size(), bad.size());
    // A file with some bad entries is still this user's file: it stays where it is.
    EXPECT_EQ(filesBesideThePreferences(), QStringList{u"preferences.json"_s});
}

TEST_F(FilePreferencesTest, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // Each content fails to load as a whole, covering cut-off, empty, wrong-shaped and non-text
    // files.
    const QByteArray contents[] = {
        "{\"appTheme\": \"dark\", ",             // cut off
        "",                                      // empty
        "[\"not\", \"an\", \"object\"]",         // valid JSON of the wrong shape
        "\"just text\"",                         // a bare value
        QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), // not text at all
    };
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.toStdString());
        QDir(folder()).removeRecursively();
        writeFile(content);

        LogCapture warnings("quillmere.platform", QtWarningMsg);
        {
            FilePreferences prefs(path());
            EXPECT_FALSE(prefs.contains(u"appTheme"_s));

            const QStringList files = filesBesideThePreferences();
            // The corrupt file must be the only thing left in the folder, which shows it was moved
            // rather than copied.
            ASSERT_EQ(files.size(), 1) << files.join(u", "_s).toStdString();
            ASSERT_TRUE(files.first().startsWith(u"preferences.json.corrupt-"_s));
            const QString aside = folder() + u'/' + files.first();
            QFile kept(aside);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), content);
            ASSERT_EQ(warnings.messages().size(), 1);
            // The single warning must name where the file went.
            EXPECT_TRUE(warnings.messages().first().contains(aside)) << warnings.messages().first().toStdString();

            prefs.setValue(u"appTheme"_s, u"light"_s);
        }
        EXPECT_EQ(FilePreferences(path()).string(u"appTheme"_s), u"light"_s);
        // After saving, the new file sits beside the moved-aside copy.
        EXPECT_EQ(filesBesideThePreferences().size(), 2);
    }
}

TEST_F(FilePreferencesTest, AFailedWriteIsReportedKeepsEverythingAndTheNextChangeRetries)
{
    // Each obstacle makes the save fail in its own way and can be undone, so the same store can be
    // seen to recover.
    const struct {
        const char *name;
        std::function<void()> block;
        std::function<void()> unblock;
    } obstacles[] = {
        {"the folder replaced by a file",
         [&] {
             QDir(folder()).removeRecursively();
             // A plain file where the folder belongs stops the folder from being made.
             QFile blocker(folder());
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         [&] { ASSERT_TRUE(QFile::remove(folder())); }},
        {"a folder where the file belongs",
         [&] {
             ASSERT_TRUE(QFile::remove(path()));
             // A non-empty folder at the file's own path leaves no place to write the file.
             ASSERT_TRUE(QDir().mkpath(path() + u"/inside"_s));
         },
         [&] { ASSERT_TRUE(QDir(path()).removeRecursively()); }},
    };
    for (const auto &obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        QDir(folder()).removeRecursively();
        FilePreferences prefs(path());
        QSignalSpy failures(&prefs, &FilePreferences::writeFailed);
        prefs.setValue(u"saved"_s, qint64(1));
        // A first save succeeds, so the reload can later tell kept values from lost ones.
        ASSERT_TRUE(prefs.flush());

        obstacle.block();
        LogCapture warnings("quillmere.platform", QtWarningMsg);
        prefs.setValue(u"pending"_s, u"kept in memory"_s);
        // The failure arrives later, from the save that setValue scheduled, so the test waits for
        // the signal.
        ASSERT_TRUE(failures.wait(5000));
        EXPECT_FALSE(prefs.lastError().isEmpty());
        EXPECT_EQ(failures.first().first().toString(), prefs.lastError());
        EXPECT_EQ(warnings.messages().size(), 1);
        EXPECT_EQ(prefs.integer(u"saved"_s), 1);
        EXPECT_EQ(prefs.string(u"pending"_s), u"kept in memory"_s);
        // A forced save fails again and emits a second signal.
        EXPECT_FALSE(prefs.flush());
        EXPECT_EQ(failures.size(), 2);

        obstacle.unblock();
        // The next change schedules a retry that writes everything held since the failure, with no
        // further signal.
        prefs.setValue(u"afterwards"_s, true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(prefs.lastError().isEmpty());
        EXPECT_EQ(failures.size(), 2);

        FilePreferences reloaded(path());
        EXPECT_EQ(reloaded.integer(u"saved"_s), 1);
        EXPECT_EQ(reloaded.string(u"pending"_s), u"kept in memory"_s);
        EXPECT_TRUE(reloaded.boolean(u"afterwards"_s));
    }
}

// The default path is the XDG config folder with a quillmere subfolder.
TEST(FilePreferencesDefaults, LiveInTheUsersConfigFolder)
{
    // The test main points XDG_CONFIG_HOME at a temporary folder.
    EXPECT_EQ(FilePreferences::defaultFilePath(),
              QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + u"/quillmere/preferences.json"_s);
}

} // namespace
