#include "RunningAuthServer.h"

#include "auth/AuthRoutes.h"

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;

RunningAuthServer::RunningAuthServer(AuthSettings settings, std::shared_ptr<const Clock> clock)
{
    settings.callbackBaseUrl = "http://127.0.0.1:" + std::to_string(m_background.port());
    m_service = std::make_unique<AuthService>(std::move(settings), std::move(clock));
    registerAuthRoutes(m_server, *m_service);
    m_background.start();
}

std::unique_ptr<httplib::Client> RunningAuthServer::client(bool withApiKey) const
{
    auto client = std::make_unique<httplib::Client>("127.0.0.1", m_background.port());
    client->set_read_timeout(std::chrono::seconds(30));
    if (withApiKey)
        client->set_default_headers({{"apikey", testApiKey}});
    return client;
}

} // namespace quillmere::testing
