#pragma once

#include "transcribe/TranscribeRequest.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace quillmere::server {

class RequestAuthorizer;
class RewriteEngine;
class ShutdownCoordinator;
class TranscriptionRunner;

struct HttpServiceConfig {
    std::string address = "127.0.0.1";
    int port = 0;      // 0: any free port
    int threads = 256; // each open stream holds one
    size_t maxBodyBytes = 40 * 1024 * 1024;
    qsizetype maxPromptChars = 200'000;
    int maxRequestsPerClient = 16;
    AudioLimits audioLimits;
    std::chrono::milliseconds transcriptionTimeout{std::chrono::seconds(120)};
};

// The HTTP side of the backend: credentials, limits, the request log, the two functions and a clean stop.
class HttpService {
public:
    // `transcription` may be null when this build has no speech recogniser.
    HttpService(HttpServiceConfig config, RewriteEngine &engine, TranscriptionRunner *transcription,
                const RequestAuthorizer &authorizer, ShutdownCoordinator &shutdown);
    ~HttpService();
    HttpService(const HttpService &) = delete;
    HttpService &operator=(const HttpService &) = delete;

    // Adds routes of another part of the backend (they check their own credentials); before serve().
    void addRoutes(const std::function<void(httplib::Server &)> &install);

    // Opens the listening socket; false with `error` set when it cannot.
    bool bind(QString *error);
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] const std::string &address() const { return m_config.address; }

    // Serves until stop(); returns once every connection has ended.
    void serve();
    // Refuses new work, gives open streams up to `grace` to end (each gets a closing error event),
    // then closes the sockets. Thread-safe.
    void stop(std::chrono::milliseconds grace = std::chrono::seconds(3));

private:
    class Server;
    struct Endpoints;

    void installHandlers();

    HttpServiceConfig m_config;
    const RequestAuthorizer &m_authorizer;
    ShutdownCoordinator &m_shutdown;
    std::unique_ptr<Endpoints> m_endpoints;
    std::unique_ptr<Server> m_server;
    int m_port = 0;
};

} // namespace quillmere::server
