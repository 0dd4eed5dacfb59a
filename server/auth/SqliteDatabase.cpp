/*
 * Opens a SQLite file with owner-only permissions, switches it to WAL mode with foreign keys on,
 * and then applies numbered migration scripts, one transaction each. Progress is recorded in a
 * one-row schema_version table. Statements are made through prepare, which hands the raw handle to
 * SqliteStatement; fixed scripts go through executeScript, which throws SqliteError carrying
 * SQLite's message. SqliteTransaction begins on construction and rolls back in its destructor
 * unless commit ran, so a migration that throws leaves both the schema and the version row as they
 * were.
 */
#include "SqliteDatabase.h"

#include "PrivateFile.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace quillmere::server::auth {

namespace {

// The database and the files SQLite keeps beside it are readable by their owner only, whatever an earlier
// version left: SQLite gives new journal files the database file's mode.
void makeFilesPrivate(const std::filesystem::path &file)
{
    // O_NOFOLLOW makes the open fail when the path is a symlink, and O_CREAT with 0600 makes a new
    // file owner-only from the start; fchmod then narrows a file that already existed with a wider
    // mode.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw SqliteError("cannot create the database " + file.string());
    ::fchmod(fd, 0600);
    ::close(fd);
    restrictToOwner({file.string() + "-wal", file.string() + "-shm", file.string() + "-journal"});
}

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path &file, std::span<const char *const> migrations)
{
    makeFilesPrivate(file);
    // FULLMUTEX lets one connection be used from several threads, with SQLite serialising the
    // calls.
    const int result = sqlite3_open_v2(file.c_str(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // A failed open can still hand back a handle that carries the error text; without one,
        // only the result code can be described.
        const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(result);
        sqlite3_close(m_db);
        throw SqliteError("cannot open the database " + file.string() + ": " + message);
    }
    try {
        // A locked database is retried for up to 5000 ms before a call fails with SQLITE_BUSY.
        sqlite3_busy_timeout(m_db, 5000);
        executeScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
        migrate(migrations);
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(m_db);
}

SqliteStatement SqliteDatabase::prepare(const char *sql)
{
    return {m_db, sql};
}

void SqliteDatabase::executeScript(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw SqliteError("database error: " + message);
    }
}

int SqliteDatabase::schemaVersion()
{
    SqliteStatement query = prepare("SELECT version FROM schema_version");
    // No row means the table was just created, so the version is 0 and every migration runs.
    return query.step() ? static_cast<int>(query.integer(0)) : 0;
}

void SqliteDatabase::migrate(std::span<const char *const> migrations)
{
    executeScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const int known = static_cast<int>(migrations.size());
    const int current = schemaVersion();
    // Example: with 3 migrations and a stored version of 2, only migrations[2] runs and 3 is
    // stored; a stored 4 throws here and leaves the file untouched.
    if (current > known)
        throw SqliteError("the database has schema version " + std::to_string(current) +
                          ", newer than this server knows (" + std::to_string(known) + ")");
    for (int version = current; version < known; ++version) {
        SqliteTransaction transaction(*this);
        executeScript(migrations[static_cast<std::size_t>(version)]);
        // Deleting before inserting keeps exactly one row in the table.
        prepare("DELETE FROM schema_version").run();
        prepare("INSERT INTO schema_version (version) VALUES (?1)").bind(1, std::int64_t{version + 1}).run();
        transaction.commit();
    }
}

SqliteTransaction::SqliteTransaction(SqliteDatabase &db) : m_db(db)
{
    // IMMEDIATE takes the write lock up front, so two writers never deadlock upgrading a read lock.
    m_db.executeScript("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_done) {
        try {
            m_db.executeScript("ROLLBACK");
        } catch (const SqliteError &) {
            // The transaction is gone already; nothing left to undo.
        }
    }
}

void SqliteTransaction::commit()
{
    // m_done is set only after COMMIT succeeds, so a failing COMMIT still leads the destructor to
    // try a ROLLBACK.
    m_db.executeScript("COMMIT");
    m_done = true;
}

} // namespace quillmere::server::auth
