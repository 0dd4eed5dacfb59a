#include "BackgroundHttpServer.h"

#include <chrono>
#include <stdexcept>

namespace quillmere::testing {

BackgroundHttpServer::BackgroundHttpServer(httplib::Server &server) : m_server(server)
{
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("cannot bind a loopback port");
}

BackgroundHttpServer::~BackgroundHttpServer()
{
    if (m_thread.joinable()) {
        m_server.stop();
        m_thread.join();
    }
}

void BackgroundHttpServer::start()
{
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so wait for it (bounded) before anyone may stop us.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace quillmere::testing
