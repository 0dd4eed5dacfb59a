/*
 * Wraps one sqlite3_stmt, which is prepared in the constructor and finalized in the destructor.
 * The bind calls return *this, so a caller can chain prepare(...).bind(...).run(). step reports
 * whether a row is ready, and the column readers copy values from the current row into
 * std::string. Every SQLite call that can fail passes through check, which throws SqliteError with
 * the connection's latest message.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

namespace quillmere::server::auth {

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    // A length of -1 reads sql up to its terminating NUL; only the first statement in the text is
    // compiled, because the tail pointer is ignored.
    check(sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement &SqliteStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may point into a temporary that
    // dies after the call.
    check(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

SqliteStatement &SqliteStatement::bindBlob(int index, std::string_view bytes)
{
    check(sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // Any other code, such as SQLITE_BUSY or a constraint failure, becomes a SqliteError here.
    check(result);
    return false;
}

void SqliteStatement::run()
{
    // Any rows the statement yields are stepped past and discarded.
    while (step()) {
    }
}

std::string SqliteStatement::text(int column) const
{
    const auto *value = sqlite3_column_text(m_statement, column);
    // A NULL column gives an empty string, so text cannot tell NULL from ''; isNull can. The
    // length comes from sqlite3_column_bytes, so embedded NUL bytes are kept.
    return value != nullptr ? std::string(reinterpret_cast<const char *>(value),
                                          static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                            : std::string();
}

std::string SqliteStatement::blob(int column) const
{
    const void *value = sqlite3_column_blob(m_statement, column);
    return value != nullptr ? std::string(static_cast<const char *>(value),
                                          static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                            : std::string();
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

void SqliteStatement::check(int result) const
{
    if (result != SQLITE_OK)
        throw SqliteError(std::string("database error: ") + sqlite3_errmsg(m_db));
}

} // namespace quillmere::server::auth
