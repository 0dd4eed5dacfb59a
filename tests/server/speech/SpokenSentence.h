#pragma once

#include <QString>

#include <string>

namespace quillmere::testing {

// Real speech for the recogniser, synthesised at test time by espeak-ng (American English voice).
class SpokenSentence {
public:
    // The WAV file's bytes (22050 Hz mono); empty after a test failure when espeak-ng is missing or fails.
    static std::string wav(const QString &sentence);
};

} // namespace quillmere::testing
