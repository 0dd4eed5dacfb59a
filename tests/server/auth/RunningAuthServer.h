#pragma once

#include "BackgroundHttpServer.h"

#include "auth/AuthService.h"

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;

inline constexpr const char *testApiKey = "qm-test-public-key";

// The auth routes served over real HTTP on a loopback port, for one test.
class RunningAuthServer {
public:
    // The callback base URL is set to this server's address.
    RunningAuthServer(AuthSettings settings, std::shared_ptr<const Clock> clock);

    [[nodiscard]] AuthService &service() { return *m_service; }
    // A client that sends the public key in "apikey" unless told not to.
    [[nodiscard]] std::unique_ptr<httplib::Client> client(bool withApiKey = true) const;

private:
    // Declared in this order so that the server stops before the service goes.
    httplib::Server m_server;
    std::unique_ptr<AuthService> m_service;
    BackgroundHttpServer m_background{m_server};
};

} // namespace quillmere::testing
