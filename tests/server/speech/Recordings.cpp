/*
 * Builds each shared recording once per run and caches it in a function-local static: the WAV
 * comes straight from espeak-ng, and each M4A is that WAV decoded to the target rate and
 * re-encoded as AAC.
 */
#include "Recordings.h"

#include "AacEncoder.h"
#include "SpokenSentence.h"
#include "speech/AudioDecoder.h"

#include <QString>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

std::string spokenAac(const AacEncoder::Settings &settings)
{
    // The decoder yields mono at the requested rate, which is what the encoder expects before
    // copying samples to every channel.
    const auto pcm = server::AudioDecoder(settings.sampleRate).decode(Recordings::spokenWav());
    EXPECT_TRUE(pcm.ok()) << pcm.error;
    return AacEncoder::encode(pcm.samples, settings);
}

} // namespace

const std::string &Recordings::spokenWav()
{
    static const std::string wav = SpokenSentence::wav(QString::fromLatin1(sentence));
    return wav;
}

const std::string &Recordings::spokenM4a()
{
    static const std::string m4a = spokenAac({});
    return m4a;
}

const std::string &Recordings::spokenStereo48kM4a()
{
    static const std::string m4a = spokenAac({.sampleRate = 48000, .channels = 2, .bitRate = 128000});
    return m4a;
}

} // namespace quillmere::testing
