#pragma once

#include "Transcriber.h"

namespace quillmere::server {

// Forwards the upload unchanged to an OpenAI-compatible `/audio/transcriptions` endpoint, on the network
// thread's event loop: a waiting transcription holds no thread, and a caller that gives up ends the request.
class UpstreamTranscriber final : public TranscriptionService {
public:
    UpstreamTranscriber(UpstreamTranscriberConfig config, net::CurlMulti &curl);

    asio::awaitable<TranscriptionOutcome> transcribe(std::string audio) override;

private:
    UpstreamTranscriberConfig m_config;
    net::CurlMulti &m_curl;
    std::string m_origin; // scheme://host:port, without any credentials the URL carried
    std::string m_path;
    std::string m_configError;
};

} // namespace quillmere::server
