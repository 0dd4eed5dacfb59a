#pragma once

#include "UpstreamAddress.h"

#include "rewrite/RewriteEngine.h"

#include <chrono>

namespace quillmere::server {

struct OpenAiConfig {
    UpstreamAddress address;
    std::string apiKey; // none when empty (local servers)
    QString model;
    std::chrono::seconds timeout{120}; // for each read and write, i.e. also the wait for the first token
    std::chrono::seconds connectTimeout{10};
};

// Forwards each request to an OpenAI-compatible chat-completions endpoint and streams the answer back.
// Every failure after the stream started (refusal, timeout, broken connection) becomes an error event.
class OpenAiEngine : public RewriteEngine {
public:
    explicit OpenAiEngine(OpenAiConfig config);

    RewriteReply start(const RewriteRequest &request, ShutdownCoordinator &shutdown) override;

private:
    StreamEnd stream(const RewriteRequest &request, EventSink &sink, ShutdownCoordinator &shutdown) const;
    [[nodiscard]] QByteArray requestBody(const RewriteRequest &request) const;
    [[nodiscard]] QString withoutKey(QString message) const;

    OpenAiConfig m_config;
};

} // namespace quillmere::server
