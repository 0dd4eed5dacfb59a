/*
 * Checks a key-value store that keeps each key as a "<key>.json" file in a sync folder and watches
 * that folder, so changes arriving from outside reach a running store and raise changedExternally.
 * Each test works in a fresh temporary root with a Sync/Quillmere folder and plays the sync tool
 * through syncToolWrites, which either renames a temporary file over the target or rewrites the
 * target in place. waitForValue drives the event loop until the store holds a value of the
 * expected type. handleQueuedFileEvents lets stray notices arrive before a test counts
 * announcements. Other cases cover unreadable files, refused keys and values, and choosing or
 * switching folders.
 */
#include "platform/linux/SyncFolderStore.h"

#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using quillmere::platform::SyncFolderStore;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray textFile(const QString &text)
{
    // Wraps the text in the file layout the store reads: a JSON object whose "value" member holds
    // a string. The text is pasted in unescaped, so callers pass only plain words.
    return "{\"value\": \"" + text.toUtf8() + "\"}";
}

class SyncFolderStoreTest : public ::testing::Test {
protected:
    // Every store under test is built on folder(), which must exist beforehand or the store has no
    // account (see HasAnAccountOnlyWithAUsableFolder).
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder())); }

    [[nodiscard]] QString folder() const { return m_root.filePath(u"Sync/Quillmere"_s); }
    [[nodiscard]] QString root() const { return m_root.path(); }
    // Store files are named after their key with a ".json" suffix, so "appTheme" maps to
    // Sync/Quillmere/appTheme.json.
    [[nodiscard]] QString fileOf(const QString &key) const { return folder() + u'/' + key + u".json"_s; }

    // What a sync tool does: most write a temporary file and rename it over the old one,
    // some rewrite the file in place.
    enum class Write { Replace, InPlace };
    static void syncToolWrites(const QString &path, const QByteArray &contents, Write how)
    {
        // Replace writes to a sibling "<path>.sync-tmp" and renames it over path, so path ends up
        // naming a new file while the old one is unlinked. InPlace truncates and rewrites the same
        // file.
        const QString target = how == Write::Replace ? path + u".sync-tmp"_s : path;
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(contents), contents.size());
        file.close();
        if (how == Write::Replace) {
            // POSIX rename swaps the target in one step, so the name never points at a missing or
            // half-written file, only at a different one.
            ASSERT_EQ(::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
        }
    }

    // Waits (bounded) until `store` holds `expected` under `key`, letting its watcher run.
    static bool waitForValue(const SyncFolderStore &store, QSignalSpy &announced, const QString &key,
                             const QVariant &expected)
    {
        // Five seconds bound the whole wait, not each single signal.
        const QDeadlineTimer deadline(5000);
        // Both the value and its meta type must match, so a QByteArray never satisfies a wait for
        // a QString with the same characters, or the reverse.
        while (store.value(key) != expected || store.value(key).metaType() != expected.metaType()) {
            // wait() returns false when no further announcement comes before the deadline, which
            // ends the loop with failure instead of spinning.
            if (deadline.hasExpired() || !announced.wait(int(deadline.remainingTime())))
                return false;
        }
        return true;
    }

    // Lets a store handle the file events already queued for it. The kernel queues a change for every
    // watcher when it happens, so once one store has seen a change, the others' notices are waiting.
    static void handleQueuedFileEvents()
    {
        // Three passes, so events posted while handling the first batch get handled too. This only
        // drains what is already queued and does not wait for new events.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

private:
    // Removed with its contents when the fixture is destroyed, so each test starts from an empty
    // root.
    QTemporaryDir m_root;
};

TEST_F(SyncFolderStoreTest, TwoMachinesSeeEachOthersChangesButNeverTheirOwn)
{
    // Two stores on the same folder stand for two machines sharing it; each spy counts only its
    // own store's announcements.
    SyncFolderStore mine(folder());
    SyncFolderStore theirs(folder());
    QSignalSpy mineAnnounced(&mine, &SyncFolderStore::changedExternally);
    QSignalSpy theirsAnnounced(&theirs, &SyncFolderStore::changedExternally);

    // The explicit length of 22 keeps the trailing zero byte inside the array, so the value is
    // bytes rather than text, and string() below must report nullopt for it.
    const QByteArray groups("[{\"title\":\"Writing\"}]\0", 22);
    mine.setValue(u"tileGroups"_s, groups);
    mine.setValue(u"appTheme"_s, u"dark"_s);
    EXPECT_EQ(mine.value(u"appTheme"_s), u"dark"_s);

    ASSERT_TRUE(waitForValue(theirs, theirsAnnounced, u"tileGroups"_s, groups));
    ASSERT_TRUE(waitForValue(theirs, theirsAnnounced, u"appTheme"_s, u"dark"_s));
    EXPECT_EQ(theirs.data(u"tileGroups"_s), groups);
    EXPECT_EQ(theirs.string(u"tileGroups"_s), std::nullopt);
    // Lets mine handle the notices for its own two writes before asserting that a store never
    // announces a change it made itself.
    handleQueuedFileEvents();
    EXPECT_EQ(mineAnnounced.size(), 0);

    theirsAnnounced.clear();
    theirs.setValue(u"appTheme"_s, u"light"_s);
    ASSERT_TRUE(waitForValue(mine, mineAnnounced, u"appTheme"_s, u"light"_s));
    // Exactly one announcement, because theirs changed one key once.
    EXPECT_EQ(mineAnnounced.size(), 1);
    handleQueuedFileEvents();
    EXPECT_EQ(theirsAnnounced.size(), 0);

    // Text and bytes with the same characters are different values.
    mineAnnounced.clear();
    // These are the same characters as the stored text, but as bytes. The wait succeeds only once
    // mine holds a QByteArray, which shows the change was written and announced although the
    // characters match.
    theirs.setValue(u"appTheme"_s, QByteArray("light"));
    ASSERT_TRUE(waitForValue(mine, mineAnnounced, u"appTheme"_s, QByteArray("light")));
}

TEST_F(SyncFolderStoreTest, WhatTheSyncToolBringsReachesARunningStore)
{
    SyncFolderStore store(folder());
    QSignalSpy announced(&store, &SyncFolderStore::changedExternally);
    const QString key = u"appTheme"_s;

    // In order: each step starts from the file the one before left.
    // Something else (an editor, the sync tool itself) may hold the old file open while it is replaced.
    QFile stillOpen(fileOf(key));

    const struct {
        const char *name;
        QByteArray contents; // empty: the file is removed
        Write how;
        QVariant expected;
        bool oldFileStaysOpen = false;
    } steps[] = {
        {"a new key arrives", textFile(u"dark"_s), Write::Replace, u"dark"_s},
        {"rewritten in place", textFile(u"light"_s), Write::InPlace, u"light"_s},
        {"replaced by a new file", textFile(u"system"_s), Write::Replace, u"system"_s},
        {"the new file rewritten in place", textFile(u"dark"_s), Write::InPlace, u"dark"_s},
        {"replaced while the old file is open", textFile(u"light"_s), Write::Replace, u"light"_s, true},
        {"that new file rewritten in place", textFile(u"system"_s), Write::InPlace, u"system"_s},
        {"bytes replace text", R"({"value": {"$data": "AAE="}})", Write::InPlace, QByteArray("\0\1", 2)},
        {"removed", {}, Write::Replace, QVariant()},
    };
    // Steps run in array order and each depends on the one before; for example, "rewritten in
    // place" rewrites the file that "a new key arrives" created by rename.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        announced.clear();
        if (step.oldFileStaysOpen) {
            ASSERT_TRUE(stillOpen.open(QIODevice::ReadOnly));
        }
        // Empty contents mark a removal, so the last step expects an invalid QVariant, the value
        // of a missing key.
        if (step.contents.isEmpty()) {
            ASSERT_TRUE(QFile::remove(fileOf(key)));
        } else {
            syncToolWrites(fileOf(key), step.contents, step.how);
        }
        ASSERT_TRUE(waitForValue(store, announced, key, step.expected));
        // At least one announcement, since a rename or rewrite may reach the store as several file
        // events.
        EXPECT_GE(announced.size(), 1);
    }
}

TEST_F(SyncFolderStoreTest, AnUnreadableFileKeepsTheLastGoodValueAndWarnsOnce)
{
    // Each entry is one kind of content the store must refuse to read; none may replace a value it
    // already holds.
    const QByteArray garbage[] = {
        R"({"value": "da)",               // half-written
        "",                               // truncated to nothing
        "[]",                             // valid JSON, wrong shape
        R"({"theme": "dark"})",           // no value
        R"({"value": true})",             // a type the store does not hold
        R"({"value": {"$data": "%%%"}})", // broken bytes
        QByteArray("\0\xff\xfe", 3),      // not text
    };
    for (const QByteArray &contents : garbage) {
        SCOPED_TRACE(contents.toStdString());
        // A good file is written at the start of each round, so the fresh store below begins with
        // "dark" whatever the last round left.
        syncToolWrites(fileOf(u"appTheme"_s), textFile(u"dark"_s), Write::Replace);
        SyncFolderStore store(folder());
        QSignalSpy announced(&store, &SyncFolderStore::changedExternally);
        ASSERT_EQ(store.value(u"appTheme"_s), u"dark"_s);

        // Capturing starts after the store is built, so only warnings caused by the bad writes are
        // counted.
        LogCapture warnings("quillmere.platform", QtWarningMsg);
        syncToolWrites(fileOf(u"appTheme"_s), contents, Write::InPlace);
        // A key whose very first content is unreadable, so there is no last good value to fall
        // back on.
        syncToolWrites(fileOf(u"unreadableFromTheStart"_s), contents, Write::Replace);
        // A good change after the bad ones: once it is seen, so were they.
        syncToolWrites(fileOf(u"marker"_s), textFile(u"seen"_s), Write::Replace);
        ASSERT_TRUE(waitForValue(store, announced, u"marker"_s, u"seen"_s));
        // Rereads everything once more. The counts below still expect one warning per file, so a
        // file that stays bad is not reported again.
        store.synchronize();

        EXPECT_EQ(store.value(u"appTheme"_s), u"dark"_s);
        EXPECT_FALSE(store.value(u"unreadableFromTheStart"_s).isValid());
        EXPECT_EQ(warnings.countContaining(u"appTheme.json"_s), 1);
        EXPECT_EQ(warnings.countContaining(u"unreadableFromTheStart.json"_s), 1);

        // Setting the value it still holds mends the file.
        store.setValue(u"appTheme"_s, u"dark"_s);
        EXPECT_EQ(SyncFolderStore(folder()).value(u"appTheme"_s), u"dark"_s);
        // Without removing the marker, the next round's new store would read "seen" at once, and
        // waitForValue would return before the bad writes were seen. The unreadable file goes too,
        // so every round starts from the same files.
        QFile::remove(fileOf(u"marker"_s));
        QFile::remove(fileOf(u"unreadableFromTheStart"_s));
    }
}

TEST_F(SyncFolderStoreTest, RefusesKeysThatCouldLeaveTheFolderAndValuesItCannotHold)
{
    SyncFolderStore store(folder());
    // Refused keys: path separators and a parent step, empty, a space, non-ASCII letters, a
    // backslash, a glob character and a line break.
    const QString badKeys[] = {u"../escape"_s, u"a/b"_s,         u""_s,      u"with space"_s,
                               u"ключ"_s,      u"back\\slash"_s, u"star*"_s, u"new\nline"_s};
    for (const QString &key : badKeys) {
        SCOPED_TRACE(key.toStdString());
        LogCapture warnings("quillmere.platform", QtWarningMsg);
        store.setValue(key, u"value"_s);
        EXPECT_FALSE(store.value(key).isValid());
        // Exactly one warning per refused key.
        EXPECT_EQ(warnings.messages().size(), 1);
    }
    // Values the store does not hold: none, a number, a boolean and a string list. Only text and
    // bytes are stored elsewhere in these tests.
    const QVariant badValues[] = {QVariant(), QVariant(42), QVariant(true), QVariant(QStringList{u"a"_s})};
    for (const QVariant &value : badValues) {
        SCOPED_TRACE(value.typeName() ? value.typeName() : "invalid");
        store.setValue(u"appTheme"_s, value);
        EXPECT_FALSE(store.value(u"appTheme"_s).isValid());
    }
    // Nothing was written: the folder stays empty and the temporary root still holds only the Sync
    // folder.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"Sync"_s});

    // Dots, dashes, underscores and digits are all accepted in keys.
    store.setValue(u"tile.groups-v2_1"_s, u"fine"_s);
    EXPECT_EQ(store.value(u"tile.groups-v2_1"_s), u"fine"_s);
    EXPECT_TRUE(QFile::exists(fileOf(u"tile.groups-v2_1"_s)));
}

TEST_F(SyncFolderStoreTest, HasAnAccountOnlyWithAUsableFolder)
{
    // Opening for writing creates the file, which then stands where a folder is expected.
    QFile notAFolder(root() + u"/a file"_s);
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    const struct {
        const char *name;
        QString folder;
        bool hasAccount;
    } cases[] = {
        {"no folder chosen", QString(), false},
        {"a folder that does not exist", root() + u"/missing"_s, false},
        {"a file", notAFolder.fileName(), false},
        {"an existing folder", folder(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SyncFolderStore store(c.folder);
        EXPECT_EQ(store.hasAccount(), c.hasAccount);
    }
}

TEST_F(SyncFolderStoreTest, SynchronizePicksUpAFolderThatAppearedLater)
{
    const QString later = root() + u"/Later"_s;
    // The folder does not exist yet, so the store starts with no account.
    SyncFolderStore store(later);
    QSignalSpy announced(&store, &SyncFolderStore::changedExternally);
    EXPECT_FALSE(store.hasAccount());

    ASSERT_TRUE(QDir().mkpath(later));
    syncToolWrites(later + u"/appTheme.json"_s, textFile(u"dark"_s), Write::Replace);
    // synchronize() looks again; the folder now exists, so the store reads it, takes the value and
    // announces once.
    store.synchronize();
    EXPECT_TRUE(store.hasAccount());
    EXPECT_EQ(store.value(u"appTheme"_s), u"dark"_s);
    EXPECT_EQ(announced.size(), 1);

    // From now on the folder is watched.
    syncToolWrites(later + u"/appTheme.json"_s, textFile(u"light"_s), Write::InPlace);
    EXPECT_TRUE(waitForValue(store, announced, u"appTheme"_s, u"light"_s));
}

TEST_F(SyncFolderStoreTest, SwitchingFoldersRereadsAndWatchesTheNewOne)
{
    const QString other = root() + u"/Other"_s;
    ASSERT_TRUE(QDir().mkpath(other));
    syncToolWrites(fileOf(u"appTheme"_s), textFile(u"dark"_s), Write::Replace);
    syncToolWrites(fileOf(u"onlyInTheFirst"_s), textFile(u"x"_s), Write::Replace);
    syncToolWrites(other + u"/appTheme.json"_s, textFile(u"light"_s), Write::Replace);

    SyncFolderStore store(folder());
    QSignalSpy announced(&store, &SyncFolderStore::changedExternally);
    // Switching rereads from scratch. The value comes from the new folder, keys found only in the
    // old one vanish, and the change is announced once.
    store.setFolder(other);
    EXPECT_EQ(store.folder(), other);
    EXPECT_EQ(store.value(u"appTheme"_s), u"light"_s);
    EXPECT_FALSE(store.value(u"onlyInTheFirst"_s).isValid());
    EXPECT_EQ(announced.size(), 1);

    announced.clear();
    syncToolWrites(other + u"/appTheme.json"_s, textFile(u"system"_s), Write::Replace);
    EXPECT_TRUE(waitForValue(store, announced, u"appTheme"_s, u"system"_s));

    // A null folder leaves the store with no account and no values.
    store.setFolder(QString());
    EXPECT_FALSE(store.hasAccount());
    EXPECT_FALSE(store.value(u"appTheme"_s).isValid());
}

} // namespace
