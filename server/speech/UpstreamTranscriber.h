#pragma once

#include "Transcriber.h"

namespace quillmere::server {

// Forwards the upload unchanged to an OpenAI-compatible `/audio/transcriptions` endpoint, one connection per
// request so that calls from several threads never share state.
class UpstreamTranscriber final : public Transcriber {
public:
    explicit UpstreamTranscriber(UpstreamTranscriberConfig config);

    TranscriptionOutcome transcribe(const std::string &audio) override;

private:
    UpstreamTranscriberConfig m_config;
    std::string m_origin; // scheme://host:port, without any credentials the URL carried
    std::string m_path;
    std::string m_configError;
};

} // namespace quillmere::server
