/*
 * Registers the two function routes and the catch-all answer on the server, and all three share
 * one admission step that checks bearer credentials from the request head. Each endpoint is built
 * once and held through a shared pointer by the handler lambdas, so it lives as long as its route.
 * Rewrite refusals use the generic JSON error reply, while transcribe refusals go through that
 * endpoint's own refuse.
 */
#include "FunctionRoutes.h"

#include "RequestAuthorizer.h"
#include "RewriteEndpoint.h"
#include "TranscribeEndpoint.h"

#include "net/HttpServer.h"
#include "net/Router.h"

namespace quillmere::server {

namespace {

asio::awaitable<net::Admission> admitBearer(const RequestAuthorizer &authorizer, const net::RequestHead &head)
{
    std::optional<std::string> account;
    // Only a single Authorization header is checked; none, or several, are refused without asking
    // the authorizer.
    if (head.headerCount("Authorization") == 1) {
        std::string authorization = head.header("Authorization");
        account = co_await authorizer.authorize(std::move(authorization));
    }
    net::Admission admission;
    if (account) {
        // An empty account string stands for the public key, so an empty string still means
        // admitted.
        admission.account = std::move(*account);
    } else {
        admission.refusal = net::errorReply({401, "unauthorized", "missing or unknown bearer credentials"});
        // Refusals carry WWW-Authenticate: Bearer along with the 401 body.
        admission.refusal->headers.emplace_back("WWW-Authenticate", "Bearer");
    }
    co_return admission;
}

} // namespace

void addFunctionRoutes(net::HttpServer &server, const FunctionsConfig &config, RewriteEngine &engine,
                       TranscriptionService *transcription, const RequestAuthorizer &authorizer,
                       net::WorkerPool &workers)
{
    // Captures the authorizer by reference, which is why it must outlive the server.
    const auto admit = [&authorizer](const net::RequestHead &head) { return admitBearer(authorizer, head); };

    const auto rewrite = std::make_shared<RewriteEndpoint>(engine, workers, config.maxPromptChars);
    server.addRoute({"/functions/v1/rewrite",
                     {"POST"},
                     rewrite->maxBodyBytes(),
                     admit,
                     [rewrite](const net::HttpRequest &request) { return rewrite->handle(request); },
                     &net::errorReply});

    const auto transcribe =
        std::make_shared<TranscribeEndpoint>(transcription, workers, config.audioLimits, config.transcriptionTimeout);
    server.addRoute({"/functions/v1/transcribe",
                     {"POST"},
                     transcribe->maxBodyBytes(),
                     admit,
                     [transcribe](const net::HttpRequest &request) { return transcribe->handle(request); },
                     [transcribe](const net::RequestError &error) { return transcribe->refuse(error); }});

    // Paths without a route of their own get the router's not-found answer, built with the same
    // admission and error reply.
    server.addFallback("/", net::Router::notFound(admit, &net::errorReply));
}

} // namespace quillmere::server
