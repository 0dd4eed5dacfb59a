#pragma once

#include "SqliteStatement.h"

#include <filesystem>
#include <span>

namespace quillmere::server::auth {

// An open SQLite database in WAL mode, brought to the newest schema on opening.
class SqliteDatabase {
public:
    // migrations[i] takes the schema from version i to i + 1. Throws SqliteError when the file cannot be opened
    // or was written by a newer schema than we know.
    SqliteDatabase(const std::filesystem::path &file, std::span<const char *const> migrations);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    [[nodiscard]] SqliteStatement prepare(const char *sql);
    // Fixed SQL text only (schema, pragmas, transaction control): nothing from outside.
    void executeScript(const char *sql);
    [[nodiscard]] int schemaVersion();

private:
    void migrate(std::span<const char *const> migrations);

    sqlite3 *m_db = nullptr;
};

// Commits on commit(); rolls back when left otherwise (an exception on the way).
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase &db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    void commit();

private:
    SqliteDatabase &m_db;
    bool m_done = false;
};

} // namespace quillmere::server::auth
