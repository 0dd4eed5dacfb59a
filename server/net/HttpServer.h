#pragma once

#include "ClientAddress.h"
#include "HostAllowList.h"
#include "HttpLimits.h"
#include "HttpMessages.h"

#include <functional>
#include <memory>
#include <string>

namespace quillmere::server::net {

struct ServerContext;

struct HttpServerConfig {
    std::string address = "127.0.0.1";
    int port = 0; // 0: any free port
    HttpLimits limits;
    ClientAddressResolver clients;
    HostAllowList hosts{{"localhost", "127.0.0.1", "::1"}, false};
};

// An HTTP/1.1 server on one event loop: every connection is a coroutine, none holds a thread. Create, bind and
// start it before the loop runs or on the loop's thread; stop() may come from anywhere.
class HttpServer {
public:
    HttpServer(const asio::any_io_executor &executor, HttpServerConfig config);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    void addRoute(Route route);
    // Answers the paths under `prefix` that no route has; the longest prefix wins.
    void addFallback(std::string prefix, Route route);

    // Opens the listening socket; false with `error` set when it cannot.
    bool bind(std::string *error);
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] const std::string &address() const { return m_config.address; }
    void start();

    // Refuses new connections, closes the idle and half-read ones at once, lets the requests being answered end
    // (streams with their stopped notice) within the shutdown grace, then closes the rest. `stopped` runs on the
    // loop once the last connection is gone. Thread-safe.
    void stop(std::function<void()> stopped = {});

private:
    class Acceptor;

    void beginStop(std::function<void()> stopped);
    void finishStopIfIdle();
    void sweepLater();

    HttpServerConfig m_config;
    std::unique_ptr<ServerContext> m_context;
    std::unique_ptr<Acceptor> m_acceptor;
    int m_port = 0;
    std::function<void()> m_stopped;
    bool m_stopFinished = false;
};

} // namespace quillmere::server::net
