#pragma once

#include "speech/Transcriber.h"

#include <functional>
#include <future>
#include <memory>

namespace quillmere::server {

// Builds a recogniser on a thread of its own, so that the server listens at once while a speech model
// loads (seconds); a transcription that comes earlier waits for it.
class DeferredTranscriber : public Transcriber {
public:
    explicit DeferredTranscriber(std::function<std::unique_ptr<Transcriber>()> build);
    ~DeferredTranscriber() override;

    TranscriptionOutcome transcribe(const std::string &audio) override;

private:
    std::shared_future<std::shared_ptr<Transcriber>> m_transcriber;
};

} // namespace quillmere::server
