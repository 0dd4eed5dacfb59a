/*
 * Brings the auth routes up on a loopback port. Construction binds the HTTP server and points the
 * callback URL at the bound port. It then builds the service, registers its routes, starts the
 * server and runs the runtime's I/O loop on its own thread. Destruction stops the server, which
 * stops the I/O loop, then joins that thread.
 */
#include "RunningAuthServer.h"

#include "auth/AuthRoutes.h"

#include <stdexcept>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;

namespace {

// Builds the server config from the test's trusted proxies, with client addresses read from
// X-Forwarded-For.
net::HttpServerConfig loopbackConfig(const std::vector<std::string> &trustedProxies)
{
    net::HttpServerConfig config;
    std::string error;
    config.clients = *net::ClientAddressResolver::parse(trustedProxies, net::ForwardedHeader::xForwardedFor, &error);
    return config;
}

} // namespace

// m_server can use m_runtime here because m_runtime is declared first in the class, so it is built
// first.
RunningAuthServer::RunningAuthServer(AuthSettings settings, std::shared_ptr<const Clock> clock,
                                     const std::vector<std::string> &trustedProxies)
    : m_server(m_runtime.executor(), loopbackConfig(trustedProxies))
{
    std::string error;
    // Bind comes first because the port, and so the callback URL, is known only afterwards.
    if (!m_server.bind(&error))
        throw std::runtime_error(error);
    settings.callbackBaseUrl = "http://127.0.0.1:" + std::to_string(m_server.port());
    m_service =
        std::make_unique<AuthService>(std::move(settings), m_runtime.curl(), m_runtime.workers(), std::move(clock));
    registerAuthRoutes(m_server, *m_service);
    m_server.start();
    // The I/O loop serves requests until the destructor stops it.
    m_thread = std::thread([this] { m_runtime.io().run(); });
}

RunningAuthServer::~RunningAuthServer()
{
    // Stopping the I/O loop is passed as the stop callback, so run() returns and the join below
    // can finish.
    m_server.stop([this] { m_runtime.io().stop(); });
    m_thread.join();
}

std::unique_ptr<httplib::Client> RunningAuthServer::client(bool withApiKey) const
{
    auto client = std::make_unique<httplib::Client>("127.0.0.1", m_server.port());
    // A generous read timeout, for answers the server delays on purpose.
    client->set_read_timeout(std::chrono::seconds(30));
    if (withApiKey)
        client->set_default_headers({{"apikey", testApiKey}});
    return client;
}

} // namespace quillmere::testing
