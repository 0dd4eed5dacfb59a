#pragma once

#include "RequestAuthorizer.h"

namespace quillmere::server {

namespace auth {
class AuthService;
}

// Lets the functions be used with the public key or with a signed-in user's valid access token
// (unexpired, not signed out, signed by this server).
class SessionAuthorizer : public RequestAuthorizer {
public:
    explicit SessionAuthorizer(std::string publicKey);

    // Until called only the public key is accepted; call before the server starts serving.
    void acceptSessionsOf(auth::AuthService &accounts) { m_accounts = &accounts; }
    [[nodiscard]] bool authorize(std::string_view authorization) const override;

private:
    PublicKeyAuthorizer m_publicKey;
    auth::AuthService *m_accounts = nullptr;
};

} // namespace quillmere::server
