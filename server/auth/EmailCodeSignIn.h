#pragma once

#include "ApiError.h"
#include "AuthSettings.h"
#include "Clock.h"
#include "RateLimiter.h"
#include "RequestBodies.h"
#include "Session.h"

#include <string>

namespace quillmere::server::auth {

class AuthStore;
class Mailer;

// Sign-in with a six-digit code sent by e-mail, or with the one-time link in the same e-mail.
class EmailCodeSignIn {
public:
    // codeKey keys the hashes the codes are stored as.
    EmailCodeSignIn(const AuthSettings &settings, AuthStore &store, Mailer &mailer, const Clock &clock,
                    std::string codeKey);

    [[nodiscard]] Result<Done> requestCode(const OtpRequest &request, const std::string &clientAddress);
    [[nodiscard]] Result<User> verifyCode(const VerifyRequest &request);
    [[nodiscard]] Result<User> verifyLink(const std::string &linkToken);

private:
    [[nodiscard]] std::string codeHash(const std::string &userId, const std::string &code) const;
    [[nodiscard]] std::string signInLink(const std::string &linkToken) const;

    const AuthSettings &m_settings;
    AuthStore &m_store;
    Mailer &m_mailer;
    const Clock &m_clock;
    std::string m_codeKey;
    RateLimiter m_perAddress;
    RateLimiter m_perClient;
};

} // namespace quillmere::server::auth
