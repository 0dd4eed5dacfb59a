#pragma once

#include "Session.h"
#include "SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace quillmere::server::auth {

// Everything the auth service keeps, in one SQLite file. Codes, link tokens and refresh tokens are stored
// as hashes only. Every call is one transaction; calls from many threads are serialised.
class AuthStore {
public:
    explicit AuthStore(const std::filesystem::path &file);

    [[nodiscard]] std::optional<User> findUserByEmail(const std::string &email);
    // The user with that address, created first when there is none.
    [[nodiscard]] User findOrCreateUser(const std::string &email, std::int64_t nowMs);

    struct NewCode {
        std::string userId;
        std::string codeHash;
        std::string linkHash;
        std::int64_t createdMs = 0;
        std::int64_t expiresMs = 0;
    };
    // Stores the user's new code; earlier ones of that user die with it.
    void replaceCode(const NewCode &code);
    void discardCode(const std::string &linkHash);

    enum class CodeCheck { Accepted, Wrong, NoLiveCode };
    // Compares against the user's live code (not used, not expired, fewer than maxAttempts wrong tries):
    // a match uses it up, a mismatch counts a wrong try.
    [[nodiscard]] CodeCheck checkCode(const std::string &userId, const std::string &codeHash, std::int64_t nowMs,
                                      int maxAttempts);
    // Uses up the live code whose link has that hash: its user, or nullopt.
    [[nodiscard]] std::optional<User> consumeLink(const std::string &linkHash, std::int64_t nowMs, int maxAttempts);

    void createSession(const std::string &sessionId, const std::string &userId, const std::string &refreshHash,
                       std::int64_t nowMs);

    struct Rotation {
        enum class Outcome { Rotated, Reused, Invalid } outcome = Outcome::Invalid;
        std::string sessionId;
        std::optional<User> user; // when rotated
    };
    // Replaces a live refresh token with a new one in the same session. Presenting one that was replaced
    // before revokes the whole session.
    [[nodiscard]] Rotation rotateRefreshToken(const std::string &oldHash, const std::string &newHash,
                                              std::int64_t nowMs, std::int64_t lifetimeMs);

    // The user, when the session is live and the token was issued no earlier than the user's
    // "sessions valid after" instant (in whole seconds, as the token carries it).
    [[nodiscard]] std::optional<User> liveSessionUser(const std::string &userId, const std::string &sessionId,
                                                      std::int64_t issuedAtSeconds);

    void revokeSession(const std::string &sessionId, std::int64_t nowMs);
    void revokeOtherSessions(const std::string &userId, const std::string &keptSessionId, std::int64_t nowMs);
    // Revokes every session of the user and makes every access token issued until now invalid.
    void revokeAllSessions(const std::string &userId, std::int64_t nowMs);

    // Deletes what can never be used again.
    void purgeExpired(std::int64_t nowMs, std::int64_t refreshLifetimeMs);

private:
    std::optional<User> userWhere(const char *sql, const std::string &key);

    std::mutex m_mutex;
    SqliteDatabase m_db;
};

} // namespace quillmere::server::auth
