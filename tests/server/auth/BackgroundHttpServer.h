#pragma once

#include <httplib.h>

#include <thread>

namespace quillmere::testing {

// Runs an httplib server on 127.0.0.1 (port 0) in a thread of its own: bound on construction so that the port
// is known before the routes are added, serving from start(), stopped and joined on destruction.
class BackgroundHttpServer {
public:
    explicit BackgroundHttpServer(httplib::Server &server);
    ~BackgroundHttpServer();
    BackgroundHttpServer(const BackgroundHttpServer &) = delete;
    BackgroundHttpServer &operator=(const BackgroundHttpServer &) = delete;

    [[nodiscard]] int port() const { return m_port; }
    void start();

private:
    httplib::Server &m_server;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace quillmere::testing
