#pragma once

#include "RequestAuthorizer.h"

namespace quillmere::server {

namespace auth {
class AuthService;
}
namespace net {
class WorkerPool;
}

// Lets the functions be used with the public key or with a signed-in user's valid access token (unexpired,
// not signed out, signed by this server), both in the "Bearer" scheme. Tokens are checked on a worker.
class SessionAuthorizer : public RequestAuthorizer {
public:
    SessionAuthorizer(std::string publicKey, net::WorkerPool &workers);

    // Until called only the public key is accepted; call before the server starts serving.
    void acceptSessionsOf(auth::AuthService &accounts) { m_accounts = &accounts; }
    asio::awaitable<std::optional<std::string>> authorize(std::string authorization) const override;

private:
    PublicKey m_publicKey;
    net::WorkerPool &m_workers;
    auth::AuthService *m_accounts = nullptr;
};

} // namespace quillmere::server
