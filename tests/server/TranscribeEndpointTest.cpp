// How the transcription function answers each outcome of the recogniser, over real HTTP.

#include "support/FakeTranscriber.h"
#include "support/InProcessServer.h"
#include "support/QtPrinters.h"
#include "support/SseClient.h"
#include "support/server/ServerProcess.h"

#include "engines/script/ScriptEngine.h"
#include "transcribe/TranscriptionRunner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using Kind = server::TranscriptionOutcome::Kind;

// The recording's bytes are sent base64-encoded as the "audio" field of a JSON object.
std::string audioBody(const std::string &audio)
{
    return R"({"audio":")" + QByteArray::fromStdString(audio).toBase64().toStdString() + R"("})";
}

// Members are built in declaration order: the fake recogniser, the runner that calls it, the
// script engine, and then the server, which needs the engine and the runner and so is declared
// last. It is also destroyed first.
class TranscribeEndpoint : public ::testing::Test {
protected:
    TranscribeEndpoint() : m_runner(m_transcriber, 1), m_server(config(), m_engine, &m_runner) {}
    // The destructor body runs before any member is destroyed, so the fake stops blocking before
    // the server and the runner are torn down.
    ~TranscribeEndpoint() override { m_transcriber.setBlocking(false); }

    static server::FunctionsConfig config()
    {
        server::FunctionsConfig config;
        // A short timeout keeps the blocking-recogniser test under a second.
        config.transcriptionTimeout = std::chrono::milliseconds(300);
        return config;
    }

    FakeTranscriber m_transcriber;
    server::TranscriptionRunner m_runner;
    // Parsing empty text yields a fixture, so std::get does not throw. The rewrite engine takes no
    // part in these tests.
    server::ScriptEngine m_engine{std::get<server::ScriptFixture>(server::ScriptFixture::parse({}))};
    InProcessServer m_server;
};

TEST_F(TranscribeEndpoint, AnswersEachRecogniserOutcomeAsTheClientExpects)
{
    const struct {
        server::TranscriptionOutcome outcome;
        int status;
        QJsonObject body;
    } cases[] = {
        {{Kind::text, "  Hello there.\n", {}}, 200, {{u"result"_s, u"Hello there."_s}}},
        {{Kind::text, " \n ", {}},
         422,
         {{u"error"_s, u"no_speech"_s}, {u"message"_s, u"no speech was found in the recording"_s}}},
        {{Kind::noSpeech, {}, "silence"}, 422, {{u"error"_s, u"no_speech"_s}, {u"message"_s, u"silence"_s}}},
        {{Kind::undecodableAudio, {}, "not MPEG-4"},
         400,
         {{u"error"_s, u"invalid_audio"_s}, {u"message"_s, u"not MPEG-4"_s}}},
        {{Kind::failed, {}, "model missing"},
         502,
         {{u"error"_s, u"transcription_failed"_s}, {u"message"_s, u"model missing"_s}}},
    };
    const std::string recording(4096, '\x07');
    for (const auto &c : cases) {
        // The fake gives this outcome to the next recording it receives.
        m_transcriber.answer(c.outcome);
        const httplib::Result result = postTo(m_server.port(), "/functions/v1/transcribe", audioBody(recording));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status) << c.outcome.text << c.outcome.message;
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object(), c.body) << result->body;
    }
    // The recogniser got the decoded recording every time.
    for (const std::string &received : m_transcriber.received())
        EXPECT_EQ(received, recording);
}

TEST_F(TranscribeEndpoint, GivesUpOnARecogniserThatTakesTooLong)
{
    // The fake never answers, so the server gives up after the 300 ms timeout and answers 504.
    m_transcriber.setBlocking(true);
    const httplib::Result result =
        postTo(m_server.port(), "/functions/v1/transcribe", audioBody(std::string(2048, 'a')));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 504);
    EXPECT_NE(result->body.find("\"transcription_timed_out\""), std::string::npos);
}

// This runs a separate server process with its real recogniser. Bytes that are no recording at all
// must be reported as invalid audio, not as a failed transcription.
TEST(TranscribeWithTheRealRecogniser, AnswersInvalidAudioForBytesThatAreNoRecording)
{
    ServerProcess server({u"--engine"_s, u"offline"_s});
    const httplib::Result result =
        postTo(server.port(), "/functions/v1/transcribe", audioBody(std::string(4096, '\x5a')));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << result->body;
    EXPECT_NE(result->body.find("\"invalid_audio\""), std::string::npos) << result->body;
}

} // namespace
} // namespace quillmere::testing
