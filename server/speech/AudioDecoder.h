#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::server {

// Decodes a whole audio file held in memory (any container and codec libavformat reads) to mono signed 16-bit
// PCM at one sample rate. Nothing the file refers to outside itself is ever opened.
class AudioDecoder {
public:
    struct Result {
        std::vector<std::int16_t> samples;
        std::string error; // why the file could not be decoded; empty on success
        [[nodiscard]] bool ok() const { return error.empty(); }
    };

    explicit AudioDecoder(int sampleRate = 16000, std::chrono::seconds maxDuration = std::chrono::minutes(10));

    [[nodiscard]] Result decode(std::string_view file) const;
    [[nodiscard]] int sampleRate() const { return m_sampleRate; }

private:
    int m_sampleRate;
    std::chrono::seconds m_maxDuration;
};

} // namespace quillmere::server
