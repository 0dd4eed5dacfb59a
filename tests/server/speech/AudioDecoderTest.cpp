/*
 * Checks the server's audio decoder against synthesised speech: each recording format must decode
 * to mono samples at 16 kHz that last as long as the spoken sentence and are not silent. Further
 * tests check that a duration limit refuses longer recordings with a message naming the limit, and
 * that an upload written as a concatenation script is not followed to a file on disk.
 */
#include "speech/AudioDecoder.h"
#include "Recordings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace quillmere::server {
namespace {

using quillmere::testing::Recordings;

constexpr int outputRate = 16000;

// The sentence's length read straight from the WAV header espeak-ng wrote (PCM, 22050 Hz, mono, 16-bit).
double spokenSeconds()
{
    const auto &wav = Recordings::spokenWav();
    // The fixed 44-byte header has "RIFF" at offset 0 and the data chunk's tag at 36, with the
    // chunk's size in the four bytes after that tag.
    if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(36, 4, "data") != 0) {
        ADD_FAILURE() << "espeak-ng's WAV header is not the plain 44-byte one";
        return 0;
    }
    std::uint32_t dataBytes = 0;
    // The size is little-endian, so reading from byte 43 down to byte 40 shifts the most
    // significant byte in first; for example 88,200 data bytes at two bytes a sample and 22050 Hz
    // give 2.0 seconds.
    for (int i = 3; i >= 0; --i) {
        dataBytes = (dataBytes << 8) | static_cast<unsigned char>(wav[40 + static_cast<std::size_t>(i)]);
    }
    return dataBytes / 2.0 / 22050.0;
}

double rootMeanSquare(const std::vector<std::int16_t> &samples)
{
    double sum = 0;
    for (const auto sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    // An empty buffer gives 0 rather than dividing by zero.
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// file returns a reference to a recording built on its first call, so nothing is synthesised until
// a test body asks for it.
struct Recording {
    const char *name;
    const std::string &(*file)();
};

class AudioDecoderFormats : public ::testing::TestWithParam<Recording> {};

TEST_P(AudioDecoderFormats, DecodesTheWholeRecordingToMonoAtTheRequestedRate)
{
    const auto decoded = AudioDecoder(outputRate).decode(GetParam().file());
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    // AAC adds up to two frames of padding; a wrong rate, channel count or sample layout is far off.
    EXPECT_NEAR(static_cast<double>(decoded.samples.size()) / outputRate, spokenSeconds(), 0.1);
    EXPECT_GT(rootMeanSquare(decoded.samples), 500.0) << "the speech came out (nearly) silent";
}

INSTANTIATE_TEST_SUITE_P(Recordings, AudioDecoderFormats,
                         ::testing::Values(Recording{"clientM4a", &Recordings::spokenM4a},
                                           Recording{"wav", &Recordings::spokenWav},
                                           Recording{"stereo48kM4a", &Recordings::spokenStereo48kM4a}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(AudioDecoderLimits, RefusesRecordingsLongerThanTheLimit)
{
    const double seconds = spokenSeconds();
    ASSERT_GE(seconds, 1.0);
    // Truncation puts the first limit below the real length: a 2.7 s sentence gives a 2 s limit
    // that must refuse, while 2.7 + 1.2 = 3.9 truncates to a 3 s limit that must accept.
    const std::chrono::seconds tooShort(static_cast<int>(seconds));
    const std::chrono::seconds longEnough(static_cast<int>(seconds + 1.2)); // AAC pads the end a little

    const auto refused = AudioDecoder(outputRate, tooShort).decode(Recordings::spokenM4a());
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.samples.empty());
    EXPECT_EQ(refused.error, "the recording is longer than " + std::to_string(tooShort.count()) + " seconds");

    EXPECT_TRUE(AudioDecoder(outputRate, longEnough).decode(Recordings::spokenM4a()).ok());
}

TEST(AudioDecoderLimits, NeverOpensFilesAnUploadRefersTo)
{
    // A concatenation script naming a decodable file in the server's working directory.
    QTemporaryDir directory;
    QFile wav(directory.filePath(QStringLiteral("speech.wav")));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.write(QByteArray::fromStdString(Recordings::spokenWav()));
    wav.close();
    const QString previousDirectory = QDir::currentPath();
    // The current directory becomes the temporary one, so a decoder that resolved the script's
    // relative name would find a real, decodable WAV there.
    ASSERT_TRUE(QDir::setCurrent(directory.path()));

    const auto decoded = AudioDecoder(outputRate).decode("ffconcat version 1.0\nfile speech.wav\n");
    // Restored before any expectation, so the rest of the run keeps its working directory whatever
    // the outcome.
    QDir::setCurrent(previousDirectory);
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.samples.empty());
}

} // namespace
} // namespace quillmere::server
