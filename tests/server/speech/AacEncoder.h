#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere::testing {

// Encodes PCM the way the client records: AAC-LC in an MPEG-4 (ipod) file with its index up front.
class AacEncoder {
public:
    struct Settings {
        int sampleRate = 22050;
        int channels = 1;
        std::int64_t bitRate = 32000;
    };

    // `samples` are mono at settings.sampleRate; they are copied to every channel. Fails the test on error.
    static std::string encode(const std::vector<std::int16_t> &samples, const Settings &settings);
};

} // namespace quillmere::testing
