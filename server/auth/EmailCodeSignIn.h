#pragma once

#include "ApiError.h"
#include "AuthSettings.h"
#include "Clock.h"
#include "Mailer.h"
#include "RateLimiter.h"
#include "RequestBodies.h"
#include "Session.h"

#include <optional>
#include <string>

namespace quillmere::server::auth {

class AuthStore;

// A code that is stored and waits for its e-mail to go out.
struct PendingCode {
    OutgoingMail mail;
    std::string linkHash; // to discard the code when the mail cannot be sent
    std::string userId;
};

// Sign-in with a six-digit code sent by e-mail, or with the one-time link in the same e-mail. The limits per
// client address and per e-mail address are separate: a stranger's requests for someone's address slow its
// owner down but never lock them out, and a wrong guess only ever counts against codes that exist when it
// is made. Thread-safe; blocks on the database.
class EmailCodeSignIn {
public:
    // codeKey keys the hashes the codes are stored as.
    EmailCodeSignIn(const AuthSettings &settings, AuthStore &store, const Clock &clock, std::string codeKey);

    // Checks the limits and stores a new code: its e-mail, nullopt for an unknown address that is not to be
    // created (answered like any other), or the refusal.
    [[nodiscard]] Result<std::optional<PendingCode>> prepareCode(const OtpRequest &request,
                                                                 const std::string &clientAddress);
    void discardCode(const PendingCode &code);
    [[nodiscard]] Result<User> verifyCode(const VerifyRequest &request, const std::string &clientAddress);
    [[nodiscard]] Result<User> verifyLink(const std::string &linkToken);

private:
    [[nodiscard]] std::string codeHash(const std::string &userId, const std::string &code) const;
    [[nodiscard]] std::string signInLink(const std::string &linkToken) const;

    const AuthSettings &m_settings;
    AuthStore &m_store;
    const Clock &m_clock;
    std::string m_codeKey;
    RateLimiter m_perAddress;
    RateLimiter m_perClient;
    RateLimiter m_verifiesPerClient;
};

} // namespace quillmere::server::auth
