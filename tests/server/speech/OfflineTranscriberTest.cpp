/*
 * Runs the offline transcriber on real synthesised speech in each container, on digital silence
 * and steady hiss, on a recording long enough to need splitting, from several threads at once, and
 * on uploads that cannot be decoded, checking the outcome's kind, text and message in each case.
 * Most tests share one transcriber built from the default configuration for the whole suite; the
 * model tests build their own from a missing or a renamed model directory.
 */
#include "AacEncoder.h"
#include "Recordings.h"
#include "speech/AudioDecoder.h"
#include "speech/Transcriber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <random>

namespace quillmere::server {
namespace {

using quillmere::testing::Recordings;
using Kind = TranscriptionOutcome::Kind;

// Loading the model takes a while: the tests share one transcriber, as the server's threads do.
class OfflineTranscriberTest : public ::testing::Test {
protected:
    // An empty configuration leaves the model location to the transcriber's default; the instance
    // lives until every test in the suite has finished.
    static void SetUpTestSuite() { s_transcriber = makeOfflineTranscriber({}); }
    static void TearDownTestSuite() { s_transcriber.reset(); }
    static Transcriber &transcriber() { return *s_transcriber; }

private:
    static inline std::unique_ptr<Transcriber> s_transcriber;
};

struct Speech {
    const char *name;
    const std::string &(*file)();
};

// Each parameterised suite derives from this fixture, so all of them reuse the single loaded
// transcriber.
class OfflineTranscriberSpeech : public OfflineTranscriberTest, public ::testing::WithParamInterface<Speech> {};

TEST_P(OfflineTranscriberSpeech, RecognisesTheSpokenSentence)
{
    const auto outcome = transcriber().transcribe(GetParam().file());
    ASSERT_EQ(outcome.kind, Kind::text) << outcome.message;
    // Only the key phrase is looked for, so a misheard leading "one" does not fail the test.
    EXPECT_NE(outcome.text.find(Recordings::keyPhrase), std::string::npos)
        << "heard \"" << outcome.text << "\" for \"" << Recordings::sentence << '"';
}

INSTANTIATE_TEST_SUITE_P(Recordings, OfflineTranscriberSpeech,
                         ::testing::Values(Speech{"clientM4a", &Recordings::spokenM4a},
                                           Speech{"wav", &Recordings::spokenWav},
                                           Speech{"stereo48kM4a", &Recordings::spokenStereo48kM4a}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

std::string silenceM4a()
{
    // Two seconds of zero samples at 22050 Hz, encoded with the default mono 32 kb/s settings.
    return quillmere::testing::AacEncoder::encode(std::vector<std::int16_t>(2 * 22050, 0), {});
}

std::string hissM4a()
{
    // A fixed seed makes the hiss identical on every run; a standard deviation of 300 gives a
    // quiet signal with energy, unlike digital silence.
    std::mt19937 generator(1);
    std::normal_distribution<double> noise(0, 300);
    std::vector<std::int16_t> samples(3 * 22050);
    for (auto &sample : samples) {
        sample = static_cast<std::int16_t>(noise(generator));
    }
    return quillmere::testing::AacEncoder::encode(samples, {});
}

struct Quiet {
    const char *name;
    std::string (*file)();
};

class OfflineTranscriberQuiet : public OfflineTranscriberTest, public ::testing::WithParamInterface<Quiet> {};

TEST_P(OfflineTranscriberQuiet, IsNoSpeech)
{
    const auto outcome = transcriber().transcribe(GetParam().file());
    EXPECT_EQ(outcome.kind, Kind::noSpeech) << outcome.text;
    EXPECT_TRUE(outcome.text.empty());
    // A no-speech outcome must still explain itself in its message.
    EXPECT_FALSE(outcome.message.empty());
}

INSTANTIATE_TEST_SUITE_P(Recordings, OfflineTranscriberQuiet,
                         ::testing::Values(Quiet{"digitalSilence", &silenceM4a}, Quiet{"steadyHiss", &hissM4a}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(OfflineTranscriberTest, ALongRecordingIsTranscribedPieceByPiece)
{
    // The sentence, half a minute of silence, the sentence again: longer than one utterance.
    const auto sentence = AudioDecoder(22050).decode(Recordings::spokenWav()).samples;
    ASSERT_FALSE(sentence.empty());
    std::vector<std::int16_t> samples = sentence;
    // 30 × 22050 zero samples are thirty seconds of silence between the two copies.
    samples.insert(samples.end(), 30 * 22050, 0);
    samples.insert(samples.end(), sentence.begin(), sentence.end());

    const auto outcome = transcriber().transcribe(quillmere::testing::AacEncoder::encode(samples, {}));
    ASSERT_EQ(outcome.kind, Kind::text) << outcome.message;
    const auto first = outcome.text.find(Recordings::keyPhrase);
    ASSERT_NE(first, std::string::npos) << outcome.text;
    // Searching again from one past the first match demands a second, separate occurrence of the
    // phrase.
    EXPECT_NE(outcome.text.find(Recordings::keyPhrase, first + 1), std::string::npos) << outcome.text;
}

TEST_F(OfflineTranscriberTest, ConcurrentRequestsGetTheSameTranscriptAsOneAtATime)
{
    // The single-threaded transcript is the reference the concurrent ones must match exactly.
    const auto alone = transcriber().transcribe(Recordings::spokenM4a());
    ASSERT_EQ(alone.kind, Kind::text);
    std::vector<std::future<TranscriptionOutcome>> running;
    // Three requests run on their own threads against the same shared transcriber at once.
    for (int i = 0; i < 3; ++i) {
        running.push_back(
            std::async(std::launch::async, [] { return transcriber().transcribe(Recordings::spokenM4a()); }));
    }
    for (auto &result : running) {
        const auto outcome = result.get();
        EXPECT_EQ(outcome.kind, Kind::text);
        EXPECT_EQ(outcome.text, alone.text);
    }
}

std::string randomBytes()
{
    std::mt19937 generator(7);
    std::string bytes(4096, '\0');
    for (auto &byte : bytes) {
        // Each byte keeps the low eight bits of one generator output; seed 7 makes the bytes the
        // same on every run.
        byte = static_cast<char>(generator());
    }
    return bytes;
}

// espeak-ng's WAV claiming one sample a second: resampled, each of its samples would become 16,000.
std::string wavAtOneHertz()
{
    std::string wav = Recordings::spokenWav();
    const char oneHertz[4] = {1, 0, 0, 0};
    const char twoBytesPerSecond[4] = {2, 0, 0, 0};
    // In the canonical header the sample rate sits at byte 24 and the byte rate at 28, both
    // little-endian; 1 Hz of 16-bit mono is 2 bytes a second, so the header stays consistent with
    // itself.
    wav.replace(24, 4, oneHertz, 4);
    wav.replace(28, 4, twoBytesPerSecond, 4);
    return wav;
}

// The same WAV claiming 1.8 GHz: the PCM reader would size its packets from that and allocate gigabytes.
std::string wavAtAbsurdRate()
{
    std::string wav = Recordings::spokenWav();
    const char absurdRate[4] = {0x40, 0x73, 0x6b, 0x69};
    // Only the sample rate changes here; the byte rate keeps its original value.
    wav.replace(24, 4, absurdRate, 4);
    return wav;
}

struct BadUpload {
    const char *name;
    std::string (*upload)();
    const char *reason; // a part of the message
};

class OfflineTranscriberBadUploads : public OfflineTranscriberTest, public ::testing::WithParamInterface<BadUpload> {};

TEST_P(OfflineTranscriberBadUploads, AreUndecodableWithAReason)
{
    const auto outcome = transcriber().transcribe(GetParam().upload());
    EXPECT_EQ(outcome.kind, Kind::undecodableAudio) << outcome.text;
    EXPECT_TRUE(outcome.text.empty());
    EXPECT_NE(outcome.message.find(GetParam().reason), std::string::npos) << outcome.message;
}

// Each case pairs an upload with words its message must contain: an empty body, bytes that are no
// audio, JSON text, an M4A cut to its first 300 bytes, cut in half or missing its last ten bytes,
// the two WAVs with rewritten rates, and a WAV cut in half.
INSTANTIATE_TEST_SUITE_P(
    Uploads, OfflineTranscriberBadUploads,
    ::testing::Values(
        BadUpload{"empty", [] { return std::string(); }, "empty"},
        BadUpload{"randomBytes", &randomBytes, "not an audio file"},
        BadUpload{"text", [] { return std::string("{\"audio\": \"this is not a recording\"}"); }, "not an audio file"},
        BadUpload{"m4aCutInItsIndex", [] { return Recordings::spokenM4a().substr(0, 300); }, "the file"},
        BadUpload{"m4aCutInTheMiddle",
                  [] { return Recordings::spokenM4a().substr(0, Recordings::spokenM4a().size() / 2); }, "truncated"},
        BadUpload{"m4aMissingItsLastBytes",
                  [] { return Recordings::spokenM4a().substr(0, Recordings::spokenM4a().size() - 10); }, "truncated"},
        BadUpload{"wavAtOneHertz", &wavAtOneHertz, "too low"},
        BadUpload{"wavAtAbsurdRate", &wavAtAbsurdRate, "implausibly high"},
        BadUpload{"wavCutInTheMiddle",
                  [] { return Recordings::spokenWav().substr(0, Recordings::spokenWav().size() / 2); }, "truncated"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(OfflineTranscriberModel, AMissingModelFailsEveryRequestWithTheReason)
{
    QTemporaryDir directory;
    const auto missing = directory.filePath(QStringLiteral("no-such-model")).toStdString();
    // A missing model does not stop the factory from returning a transcriber; the failure shows up
    // in each request instead.
    const auto transcriber = makeOfflineTranscriber({missing});
    ASSERT_TRUE(transcriber);
    const auto outcome = transcriber->transcribe(Recordings::spokenM4a());
    EXPECT_EQ(outcome.kind, Kind::failed);
    // The message must name the configured path so the cause can be traced.
    EXPECT_NE(outcome.message.find(missing), std::string::npos) << outcome.message;
}

TEST(OfflineTranscriberModel, LoadsAModelFromTheConfiguredDirectory)
{
    // Debian's model under other names, so only the configured directory can have been read.
    const QString debian = QStringLiteral("/usr/share/pocketsphinx/model/en-us/");
    QTemporaryDir directory;
    const QDir model(directory.path());
    // QFile::link makes symbolic links, so the model files are Debian's own but reachable only
    // under the new names; the test needs that pocketsphinx model installed.
    ASSERT_TRUE(QFile::link(debian + u"en-us", model.filePath(QStringLiteral("acoustic"))));
    ASSERT_TRUE(QFile::link(debian + u"en-us.lm.bin", model.filePath(QStringLiteral("words.lm.bin"))));
    ASSERT_TRUE(QFile::link(debian + u"cmudict-en-us.dict", model.filePath(QStringLiteral("pronunciations.dict"))));

    const auto outcome = makeOfflineTranscriber({directory.path().toStdString()})->transcribe(Recordings::spokenM4a());
    ASSERT_EQ(outcome.kind, Kind::text) << outcome.message;
    EXPECT_NE(outcome.text.find(Recordings::keyPhrase), std::string::npos) << outcome.text;
}

} // namespace
} // namespace quillmere::server
