#include "DeferredTranscriber.h"

namespace quillmere::server {

DeferredTranscriber::DeferredTranscriber(std::function<std::unique_ptr<Transcriber>()> build)
    : m_transcriber(std::async(std::launch::async, [build = std::move(build)] {
                        return std::shared_ptr<Transcriber>(build());
                    }).share())
{
}

// Waits for a load still running: the recogniser must not outlive the server.
DeferredTranscriber::~DeferredTranscriber()
{
    m_transcriber.wait();
}

TranscriptionOutcome DeferredTranscriber::transcribe(const std::string &audio)
{
    const std::shared_ptr<Transcriber> &transcriber = m_transcriber.get();
    if (!transcriber)
        return {TranscriptionOutcome::Kind::failed, {}, "no speech recogniser could be set up"};
    return transcriber->transcribe(audio);
}

} // namespace quillmere::server
