#pragma once

#include "UpstreamAddress.h"

#include "rewrite/RewriteEngine.h"

#include <chrono>

namespace quillmere::server {

namespace net {
class CurlMulti;
}

struct OpenAiConfig {
    UpstreamAddress address;
    std::string apiKey; // none when empty (local servers)
    QString model;
    std::chrono::seconds timeout{120}; // the longest silence, i.e. also the wait for the first token
    std::chrono::seconds connectTimeout{10};
};

// Forwards each request to an OpenAI-compatible chat-completions endpoint and streams the answer back.
// Every failure after the stream started (refusal, timeout, broken connection) becomes an error event; a client
// that goes away ends the upstream request at once.
class OpenAiEngine : public RewriteEngine {
public:
    OpenAiEngine(OpenAiConfig config, net::CurlMulti &curl);

    asio::awaitable<RewriteReply> start(const RewriteRequest &request) override;

private:
    asio::awaitable<net::StreamEnd> stream(RewriteRequest request, net::EventSink &sink) const;
    [[nodiscard]] QByteArray requestBody(const RewriteRequest &request) const;
    [[nodiscard]] QString withoutKey(QString message) const;
    [[nodiscard]] QString failureMessage(int result, bool connected) const;

    OpenAiConfig m_config;
    net::CurlMulti &m_curl;
};

} // namespace quillmere::server
