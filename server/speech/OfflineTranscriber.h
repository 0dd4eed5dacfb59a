#pragma once

#include "AudioDecoder.h"
#include "Transcriber.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct ps_decoder_s;

namespace quillmere::server {

// PocketSphinx behind one mutex: loading the model takes about a second and most of the memory, so there is one
// decoder; audio is decoded from its container outside the lock.
class OfflineTranscriber final : public Transcriber {
public:
    explicit OfflineTranscriber(const OfflineTranscriberConfig &config);
    ~OfflineTranscriber() override;
    OfflineTranscriber(const OfflineTranscriber &) = delete;
    OfflineTranscriber &operator=(const OfflineTranscriber &) = delete;

    TranscriptionOutcome transcribe(const std::string &audio) override;

private:
    TranscriptionOutcome recognise(const std::vector<std::int16_t> &samples);

    AudioDecoder m_audioDecoder;
    std::mutex m_mutex;
    ps_decoder_s *m_decoder = nullptr;
    std::string m_loadError;
};

} // namespace quillmere::server
