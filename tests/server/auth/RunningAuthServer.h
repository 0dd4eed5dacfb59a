#pragma once

#include "auth/AuthService.h"
#include "net/HttpServer.h"
#include "net/ServerRuntime.h"

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;

inline constexpr const char *testApiKey = "qm-test-public-key";

// The auth routes served over real HTTP on a loopback port by the server's own HTTP core, for one test.
class RunningAuthServer {
public:
    // The callback base URL is set to this server's address. `trustedProxies` lets a test stand for many clients
    // with X-Forwarded-For.
    RunningAuthServer(AuthSettings settings, std::shared_ptr<const Clock> clock,
                      const std::vector<std::string> &trustedProxies = {});
    ~RunningAuthServer();
    RunningAuthServer(const RunningAuthServer &) = delete;
    RunningAuthServer &operator=(const RunningAuthServer &) = delete;

    [[nodiscard]] AuthService &service() { return *m_service; }
    // A client that sends the public key in "apikey" unless told not to.
    [[nodiscard]] std::unique_ptr<httplib::Client> client(bool withApiKey = true) const;

private:
    net::ServerRuntime m_runtime{2};
    net::HttpServer m_server;
    std::unique_ptr<AuthService> m_service;
    std::thread m_thread;
};

} // namespace quillmere::testing
