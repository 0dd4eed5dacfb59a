/*
 * Keeps users, one-time codes, sessions and refresh tokens in one SQLite database, opened with the
 * migrations list. Every public method takes m_mutex before touching m_db, so calls from different
 * threads run one at a time. Methods that write several rows, or read and then write, open a
 * SqliteTransaction and commit only at their end, so an early return leaves it uncommitted. Codes,
 * link tokens and refresh tokens arrive already hashed. Users are read back through readUser from
 * four adjacent columns. Times are milliseconds since the epoch, except the issued-at value in
 * liveSessionUser, which is in whole seconds.
 */
#include "AuthStore.h"

#include "Crypto.h"

#include <array>

namespace quillmere::server::auth {

namespace {

// Append only: a released schema step is never edited, a change is a new step.
constexpr std::array<const char *, 1> migrations{
    R"sql(
    CREATE TABLE users (
        id TEXT PRIMARY KEY,
        email TEXT NOT NULL UNIQUE,
        user_metadata TEXT NOT NULL DEFAULT '{}',
        created_at INTEGER NOT NULL,
        sessions_valid_after INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE one_time_codes (
        id INTEGER PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
        code_hash BLOB NOT NULL,
        link_hash BLOB NOT NULL UNIQUE,
        created_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL,
        failed_attempts INTEGER NOT NULL DEFAULT 0,
        used INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX one_time_codes_user ON one_time_codes(user_id);
    CREATE TABLE sessions (
        id TEXT PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
        created_at INTEGER NOT NULL,
        revoked_at INTEGER
    );
    CREATE INDEX sessions_user ON sessions(user_id);
    CREATE TABLE refresh_tokens (
        token_hash BLOB PRIMARY KEY,
        session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
        created_at INTEGER NOT NULL,
        rotated_at INTEGER
    );
    CREATE INDEX refresh_tokens_session ON refresh_tokens(session_id);
    )sql",
};

// Expects id, email, user_metadata and created_at in four consecutive columns starting at `first`.
// The joins in consumeLink and rotateRefreshToken place their own columns first, so they pass 1
// and 4.
User readUser(const SqliteStatement &row, int first = 0)
{
    return User{row.text(first), row.text(first + 1), row.text(first + 2), row.integer(first + 3)};
}

} // namespace

// All setup, including the schema steps, is left to the database object; the store adds nothing of
// its own.
AuthStore::AuthStore(const std::filesystem::path &file) : m_db(file, migrations)
{
}

// Runs a query with one bound parameter and returns the first row as a User, or nullopt when
// nothing matches. It takes no lock, because std::mutex is not recursive: callers already hold
// m_mutex, and findOrCreateUser calls it inside its own transaction.
std::optional<User> AuthStore::userWhere(const char *sql, const std::string &key)
{
    SqliteStatement query = m_db.prepare(sql);
    query.bind(1, key);
    if (!query.step())
        return std::nullopt;
    return readUser(query);
}

std::optional<User> AuthStore::findUserByEmail(const std::string &email)
{
    const std::lock_guard lock(m_mutex);
    return userWhere("SELECT id, email, user_metadata, created_at FROM users WHERE email = ?1", email);
}

// ON CONFLICT(email) DO NOTHING leaves an existing row untouched, so a repeated address keeps its
// first id and created_at, and the freshly drawn UUID is dropped. The read-back in the same
// transaction returns whichever row is now stored.
User AuthStore::findOrCreateUser(const std::string &email, std::int64_t nowMs)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(m_db);
    m_db.prepare("INSERT INTO users (id, email, created_at) VALUES (?1, ?2, ?3) ON CONFLICT(email) DO NOTHING")
        .bind(1, crypto::newUuid())
        .bind(2, email)
        .bind(3, nowMs)
        .run();
    auto user = userWhere("SELECT id, email, user_metadata, created_at FROM users WHERE email = ?1", email);
    transaction.commit();
    // An empty result here means the row just inserted or found is unreadable. It is raised as a
    // SqliteError after the commit.
    if (!user)
        throw SqliteError("database error: a user just stored cannot be read back");
    return *user;
}

// The delete and the insert run in one transaction, so once this commits the user has exactly one
// code row. A new code therefore ends an earlier code and its link at once.
void AuthStore::replaceCode(const NewCode &code)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(m_db);
    m_db.prepare("DELETE FROM one_time_codes WHERE user_id = ?1").bind(1, code.userId).run();
    m_db.prepare("INSERT INTO one_time_codes (user_id, code_hash, link_hash, created_at, expires_at) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, code.userId)
        .bindBlob(2, code.codeHash)
        .bindBlob(3, code.linkHash)
        .bind(4, code.createdMs)
        .bind(5, code.expiresMs)
        .run();
    transaction.commit();
}

// Deletes by link hash whatever the row's used or expiry state; an unknown hash deletes nothing.
void AuthStore::discardCode(const std::string &linkHash)
{
    const std::lock_guard lock(m_mutex);
    m_db.prepare("DELETE FROM one_time_codes WHERE link_hash = ?1").bindBlob(1, linkHash).run();
}

// Only the newest row that is unused, unexpired and under the attempt limit is considered. With
// maxAttempts 5, a code with 5 failed attempts is no longer selected, and the answer becomes
// NoLiveCode rather than Wrong.
AuthStore::CodeCheck AuthStore::checkCode(const std::string &userId, const std::string &codeHash, std::int64_t nowMs,
                                          int maxAttempts)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(m_db);
    SqliteStatement query = m_db.prepare("SELECT id, code_hash FROM one_time_codes WHERE user_id = ?1 AND used = 0 "
                                         "AND expires_at > ?2 AND failed_attempts < ?3 "
                                         "ORDER BY created_at DESC LIMIT 1");
    query.bind(1, userId).bind(2, nowMs).bind(3, std::int64_t{maxAttempts});
    // Nothing has been written yet, so returning without a commit loses nothing.
    if (!query.step())
        return CodeCheck::NoLiveCode;
    const std::int64_t codeId = query.integer(0);
    // The stored and presented values are both hashes, compared in time that depends only on their
    // length.
    const bool matches = crypto::constantTimeEquals(query.blob(1), codeHash);
    // Both outcomes write in the same transaction as the select. A match marks the code used so it
    // cannot be accepted twice, and a mismatch counts toward maxAttempts.
    m_db.prepare(matches ? "UPDATE one_time_codes SET used = 1 WHERE id = ?1"
                         : "UPDATE one_time_codes SET failed_attempts = failed_attempts + 1 WHERE id = ?1")
        .bind(1, codeId)
        .run();
    transaction.commit();
    return matches ? CodeCheck::Accepted : CodeCheck::Wrong;
}

// Applies the same live conditions as checkCode to the link hash. A code locked by wrong guesses
// therefore also disables its link, and using the link also uses up the typed code. A wrong link
// hash counts no failed attempt.
std::optional<User> AuthStore::consumeLink(const std::string &linkHash, std::int64_t nowMs, int maxAttempts)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(m_db);
    SqliteStatement query =
        m_db.prepare("SELECT c.id, u.id, u.email, u.user_metadata, u.created_at FROM one_time_codes c "
                     "JOIN users u ON u.id = c.user_id WHERE c.link_hash = ?1 AND c.used = 0 "
                     "AND c.expires_at > ?2 AND c.failed_attempts < ?3");
    query.bindBlob(1, linkHash).bind(2, nowMs).bind(3, std::int64_t{maxAttempts});
    if (!query.step())
        return std::nullopt;
    // The user columns start at 1 because column 0 is the code id needed for the update below.
    User user = readUser(query, 1);
    m_db.prepare("UPDATE one_time_codes SET used = 1 WHERE id = ?1").bind(1, query.integer(0)).run();
    transaction.commit();
    return user;
}

// The session row and its first refresh token commit together, so a session is not stored without
// a token.
void AuthStore::createSession(const std::string &sessionId, const std::string &userId, const std::string &refreshHash,
                              std::int64_t nowMs)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(m_db);
    m_db.prepare("INSERT INTO sessions (id, user_id, created_at) VALUES (?1, ?2, ?3)")
        .bind(1, sessionId)
        .bind(2, userId)
        .bind(3, nowMs)
        .run();
    m_db.prepare("INSERT INTO refresh_tokens (token_hash, session_id, created_at) VALUES (?1, ?2, ?3)")
        .bindBlob(1, refreshHash)
        .bind(2, sessionId)
        .bind(3, nowMs)
        .run();
    transaction.commit();
}

// Returns Invalid with an empty sessionId for an unknown hash. It returns Invalid with the
// sessionId for a revoked session or an expired token, Reused for a token already rotated, and
// Rotated otherwise.
AuthStore::Rotation AuthStore::rotateRefreshToken(const std::string &oldHash, const std::string &newHash,
                                                  std::int64_t nowMs, std::int64_t lifetimeMs)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(m_db);
    SqliteStatement query = m_db.prepare(
        "SELECT r.session_id, r.created_at, r.rotated_at, s.revoked_at, u.id, u.email, u.user_metadata, u.created_at "
        "FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id JOIN users u ON u.id = s.user_id "
        "WHERE r.token_hash = ?1");
    query.bindBlob(1, oldHash);
    // Returns a default Rotation: outcome Invalid, empty sessionId, no user.
    if (!query.step())
        return {};
    Rotation rotation;
    rotation.sessionId = query.text(0);
    // The lifetime is counted from the token's own creation. For example, a token created at 1,000
    // ms with a lifetime of 2,592,000,000 ms is refused from 2,592,001,000 ms on, because the sum
    // then equals now.
    if (!query.isNull(3) || query.integer(1) + lifetimeMs <= nowMs)
        return rotation;
    if (!query.isNull(2)) {
        // A replaced token came back: someone holds a copy. End the session for everyone who has it.
        m_db.prepare("UPDATE sessions SET revoked_at = ?2 WHERE id = ?1")
            .bind(1, rotation.sessionId)
            .bind(2, nowMs)
            .run();
        // Only the reuse branch commits before returning; its result carries the sessionId but no
        // user.
        transaction.commit();
        rotation.outcome = Rotation::Outcome::Reused;
        return rotation;
    }
    // The user is set only on this path, so it is present exactly when the outcome is Rotated.
    rotation.user = readUser(query, 4);
    // The old token is marked rather than deleted, so presenting it again finds rotated_at set and
    // takes the reuse branch. The new token gets a fresh lifetime from nowMs in the same session.
    m_db.prepare("UPDATE refresh_tokens SET rotated_at = ?2 WHERE token_hash = ?1")
        .bindBlob(1, oldHash)
        .bind(2, nowMs)
        .run();
    m_db.prepare("INSERT INTO refresh_tokens (token_hash, session_id, created_at) VALUES (?1, ?2, ?3)")
        .bindBlob(1, newHash)
        .bind(2, rotation.sessionId)
        .bind(3, nowMs)
        .run();
    transaction.commit();
    rotation.outcome = Rotation::Outcome::Rotated;
    return rotation;
}

// sessions_valid_after is stored in milliseconds, and integer division brings it to the token's
// whole seconds. For example, 7,250 ms becomes 7: a token issued at second 6 is refused, and one
// issued at 7 or later passes.
std::optional<User> AuthStore::liveSessionUser(const std::string &userId, const std::string &sessionId,
                                               std::int64_t issuedAtSeconds)
{
    const std::lock_guard lock(m_mutex);
    SqliteStatement query = m_db.prepare(
        "SELECT u.id, u.email, u.user_metadata, u.created_at FROM users u JOIN sessions s ON s.user_id = u.id "
        "WHERE u.id = ?1 AND s.id = ?2 AND s.revoked_at IS NULL AND u.sessions_valid_after / 1000 <= ?3");
    query.bind(1, userId).bind(2, sessionId).bind(3, issuedAtSeconds);
    if (!query.step())
        return std::nullopt;
    return readUser(query);
}

// The revoked_at IS NULL condition keeps the first revocation time. Revoking twice, or an unknown
// id, changes nothing.
void AuthStore::revokeSession(const std::string &sessionId, std::int64_t nowMs)
{
    const std::lock_guard lock(m_mutex);
    m_db.prepare("UPDATE sessions SET revoked_at = ?2 WHERE id = ?1 AND revoked_at IS NULL")
        .bind(1, sessionId)
        .bind(2, nowMs)
        .run();
}

// Unlike revokeAllSessions, this leaves sessions_valid_after alone, so the kept session's tokens
// stay valid. The other sessions' tokens are stopped through their revoked rows in
// liveSessionUser.
void AuthStore::revokeOtherSessions(const std::string &userId, const std::string &keptSessionId, std::int64_t nowMs)
{
    const std::lock_guard lock(m_mutex);
    m_db.prepare("UPDATE sessions SET revoked_at = ?3 WHERE user_id = ?1 AND id != ?2 AND revoked_at IS NULL")
        .bind(1, userId)
        .bind(2, keptSessionId)
        .bind(3, nowMs)
        .run();
}

// Both updates commit together, so the sessions are revoked and older access tokens are refused
// through sessions_valid_after from the same instant.
void AuthStore::revokeAllSessions(const std::string &userId, std::int64_t nowMs)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(m_db);
    m_db.prepare("UPDATE sessions SET revoked_at = ?2 WHERE user_id = ?1 AND revoked_at IS NULL")
        .bind(1, userId)
        .bind(2, nowMs)
        .run();
    m_db.prepare("UPDATE users SET sessions_valid_after = ?2 WHERE id = ?1").bind(1, userId).bind(2, nowMs).run();
    transaction.commit();
}

// Codes go as soon as they expire. Refresh tokens, and sessions revoked earlier, wait a whole
// refresh lifetime past nowMs before deletion.
void AuthStore::purgeExpired(std::int64_t nowMs, std::int64_t refreshLifetimeMs)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(m_db);
    m_db.prepare("DELETE FROM one_time_codes WHERE expires_at <= ?1").bind(1, nowMs).run();
    // Tokens past their lifetime cannot be used, and a session revoked that long ago has no token left that
    // could still come back.
    m_db.prepare("DELETE FROM refresh_tokens WHERE created_at <= ?1").bind(1, nowMs - refreshLifetimeMs).run();
    // Only revoked sessions are removed here; a live session stays however old it is.
    m_db.prepare("DELETE FROM sessions WHERE revoked_at IS NOT NULL AND revoked_at <= ?1")
        .bind(1, nowMs - refreshLifetimeMs)
        .run();
    transaction.commit();
}

} // namespace quillmere::server::auth
