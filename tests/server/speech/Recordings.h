#pragma once

#include <string>

namespace quillmere::testing {

// The audio files the tests upload, made once per run: one spoken sentence in several containers and formats.
class Recordings {
public:
    static constexpr const char *sentence = "one two three four five";
    static constexpr const char *keyPhrase = "two three four five"; // what the recogniser must get right

    static const std::string &spokenWav();          // espeak-ng's own file: PCM WAV, 22050 Hz mono
    static const std::string &spokenM4a();          // as the client records: AAC-LC, 22050 Hz mono, 32 kb/s
    static const std::string &spokenStereo48kM4a(); // AAC at 48 kHz stereo, to exercise resampling and downmixing
};

} // namespace quillmere::testing
