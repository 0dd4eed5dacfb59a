/*
 * Wraps an httplib server with the backend's credentials check, body and thread limits, JSON error
 * bodies, exception handling and a one-line request log. The constructor installs every handler.
 * The caller then calls bind, then addRoutes if needed, then serve, and finally stop from another
 * thread. A pre-routing handler refuses requests without accepted bearer credentials before the
 * POST routes run, except under /auth/v1/. Both endpoints share one ClientLimiter, and each
 * connection's start time lives in a thread-local that pre-routing sets and the logger reads.
 */
#include "HttpService.h"

#include "ClientLimiter.h"
#include "JsonReply.h"
#include "RequestAuthorizer.h"
#include "RewriteEndpoint.h"
#include "ShutdownCoordinator.h"
#include "TranscribeEndpoint.h"

#include "ServerLogging.h"

#include <httplib.h>

#include <sys/socket.h>

namespace quillmere::server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kAccountPrefix = "/auth/v1/";
constexpr auto kRewritePath = "/functions/v1/rewrite";
constexpr auto kTranscribePath = "/functions/v1/transcribe";
// httplib listens with a backlog of 5; a burst of clients (a benchmark, many panels) needs more.
constexpr int kListenBacklog = 1024;

// Each connection is served on one thread from the first byte to the log line.
thread_local std::optional<Clock::time_point> t_requestStart;

// Maps the statuses httplib sets itself to error codes. Other 5xx statuses become internal_error
// and the rest request_failed, so 503 gives internal_error and 429 gives request_failed.
std::string errorCodeFor(int status)
{
    switch (status) {
    case 400:
        return "bad_request";
    case 401:
        return "unauthorized";
    case 404:
        return "not_found";
    case 405:
        return "method_not_allowed";
    case 413:
        return "payload_too_large";
    case 414:
        return "uri_too_long";
    default:
        return status >= 500 ? "internal_error" : "request_failed";
    }
}

} // namespace

class HttpService::Server : public httplib::Server {
public:
    // svr_sock_ is httplib's listening socket, reachable from a subclass. Calling listen() on it
    // again after binding changes its queue length to backlog.
    void widenBacklog(int backlog) { ::listen(svr_sock_, backlog); }
};

struct HttpService::Endpoints {
    Endpoints(const HttpServiceConfig &config, RewriteEngine &engine, TranscriptionRunner *transcription,
              ShutdownCoordinator &shutdown)
        : limiter(config.maxRequestsPerClient), rewrite(engine, shutdown, limiter, config.maxPromptChars),
          transcribe(transcription, limiter, config.audioLimits, config.transcriptionTimeout)
    {
    }

    // Declared before the endpoints because both take a reference to it, and members are built in
    // declaration order.
    ClientLimiter limiter;
    RewriteEndpoint rewrite;
    TranscribeEndpoint transcribe;
};

// m_config is declared before m_endpoints, so Endpoints reads the moved-in copy rather than the
// moved-from argument.
HttpService::HttpService(HttpServiceConfig config, RewriteEngine &engine, TranscriptionRunner *transcription,
                         const RequestAuthorizer &authorizer, ShutdownCoordinator &shutdown)
    : m_config(std::move(config)), m_authorizer(authorizer), m_shutdown(shutdown),
      m_endpoints(std::make_unique<Endpoints>(m_config, engine, transcription, shutdown)),
      m_server(std::make_unique<Server>())
{
    installHandlers();
}

HttpService::~HttpService() = default;

void HttpService::addRoutes(const std::function<void(httplib::Server &)> &install)
{
    install(*m_server);
}

void HttpService::installHandlers()
{
    const int threads = m_config.threads;
    // Each connection runs on one pool thread, so threads bounds how many requests, streams
    // included, are handled at the same time.
    m_server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Larger bodies make httplib answer 413, which the error handler below turns into JSON.
    m_server->set_payload_max_length(m_config.maxBodyBytes);

    m_server->set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        // Set before credentials are checked, so the logged time also covers refused requests.
        t_requestStart = Clock::now();
        // The account routes carry the "apikey" header and check their credentials themselves.
        if (request.path.starts_with(kAccountPrefix) ||
            m_authorizer.authorize(request.get_header_value("Authorization")))
            return httplib::Server::HandlerResponse::Unhandled;
        response.set_header("WWW-Authenticate", "Bearer");
        replyError(response, {401, "unauthorized", "missing or unknown bearer credentials"});
        return httplib::Server::HandlerResponse::Handled;
    });

    m_server->Post(kRewritePath, [this](const httplib::Request &request, httplib::Response &response) {
        m_endpoints->rewrite.handle(request, response);
    });
    m_server->Post(kTranscribePath, [this](const httplib::Request &request, httplib::Response &response) {
        m_endpoints->transcribe.handle(request, response);
    });

    // Statuses that httplib sets itself (404, 413, …) get a JSON body like every other error.
    m_server->set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request &request, httplib::Response &response) {
            // Leaves alone any response a handler already filled, including streaming ones that
            // have a content provider.
            if (!response.body.empty() || response.content_provider_)
                return httplib::Server::HandlerResponse::Unhandled;
            // The client knows an oversized recording by this answer only.
            if (response.status == 413 && request.path == kTranscribePath)
                replyError(response, audioSizeOutOfBounds(m_config.audioLimits));
            else
                replyError(response, {response.status, errorCodeFor(response.status), {}});
            return httplib::Server::HandlerResponse::Handled;
        }));

    m_server->set_exception_handler(
        [](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &exception) {
                qCCritical(lcServer) << "request failed with an exception:" << exception.what();
            } catch (...) {
                qCCritical(lcServer) << "request failed with an unknown exception";
            }
            // The exception's message goes to the log only; the client always gets the same fixed
            // 500 body.
            replyError(response, {500, "internal_error", "the server failed to handle the request"});
        });

    // Method, path, status and time only: never headers, keys or the user's text.
    m_server->set_logger([](const httplib::Request &request, const httplib::Response &response) {
        const double milliseconds =
            t_requestStart ? std::chrono::duration<double, std::milli>(Clock::now() - *t_requestStart).count() : 0.0;
        // Reset so that a later request on this thread that never reaches pre-routing logs 0.0 ms
        // instead of a stale start.
        t_requestStart.reset();
        qCInfo(lcServer).noquote() << QString::fromStdString(request.method) << QString::fromStdString(request.path)
                                   << response.status << QString::number(milliseconds, 'f', 1) + QStringLiteral(" ms");
    });
}

bool HttpService::bind(QString *error)
{
    // For port 0 the system picks a free port, and bind_to_any_port returns it or a non-positive
    // value on failure. A fixed port that fails to bind leaves m_port at -1.
    if (m_config.port == 0) {
        m_port = m_server->bind_to_any_port(m_config.address);
    } else if (m_server->bind_to_port(m_config.address, m_config.port)) {
        m_port = m_config.port;
    } else {
        m_port = -1;
    }
    if (m_port <= 0) {
        *error = QStringLiteral("cannot listen on %1 port %2 (address in use or not available)")
                     .arg(QString::fromStdString(m_config.address))
                     .arg(m_config.port);
        return false;
    }
    // Done only after a successful bind, once the socket exists.
    m_server->widenBacklog(kListenBacklog);
    return true;
}

void HttpService::serve()
{
    // Uses the socket opened by bind, so bind must come first; this call blocks until stop.
    m_server->listen_after_bind();
}

void HttpService::stop(std::chrono::milliseconds grace)
{
    // Triggered first so that sinks refuse further writes and pauses end early. Open streams then
    // get up to grace to finish, and the server is stopped even if some are still open.
    m_shutdown.trigger();
    if (!m_shutdown.waitForStreamsToEnd(grace))
        qCWarning(lcServer) << "closing with streams still open";
    m_server->stop();
}

} // namespace quillmere::server
