/*
 * Drives the upstream transcriber against the local stub server and checks what it sends and how
 * it turns answers into outcomes. The tests cover the multipart request and its authorization
 * header, each kind of answer including error bodies that echo the API key, a timeout on a held
 * answer, a self-signed certificate, a refused connection and malformed base URLs.
 */
#include "StubTranscriptionServer.h"
#include "net/ServerRuntime.h"
#include "speech/Transcriber.h"

#include <boost/asio/co_spawn.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillmere::server {
namespace {

using quillmere::testing::StubTranscriptionServer;
using Kind = TranscriptionOutcome::Kind;

constexpr const char *apiKey = "sk-test-9f8e7d6c5b4a";

// One transcription on an event loop of its own, run to its end.
TranscriptionOutcome transcribeNow(const UpstreamTranscriberConfig &config, std::string audio)
{
    // Each call builds its own runtime, so no test shares an event loop with another.
    net::ServerRuntime runtime(1);
    const auto transcriber = makeUpstreamTranscriber(config, runtime.curl());
    // Stays "never finished" if the completion handler never runs.
    TranscriptionOutcome outcome{TranscriptionOutcome::Kind::failed, {}, "never finished"};
    asio::co_spawn(runtime.io(), transcriber->transcribe(std::move(audio)),
                   [&outcome](const std::exception_ptr &, TranscriptionOutcome finished) { outcome = finished; });
    // run() returns once no work remains, that is after the transcription coroutine and its
    // handler have completed.
    runtime.io().run();
    return outcome;
}

// Every byte value, so that a text-only or NUL-terminated path through the request would show.
std::string binaryUpload()
{
    std::string bytes;
    // 16 rounds of 256 values give 4096 bytes, including NUL and every high byte.
    for (int round = 0; round < 16; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes.push_back(static_cast<char>(value));
        }
    }
    return bytes;
}

class UpstreamTranscriberTest : public ::testing::Test {
protected:
    UpstreamTranscriberConfig config(int timeoutSeconds = 10) const
    {
        // The stub's base URL, the test key, the model name whisper-1 and the given timeout in
        // seconds.
        return {stub.baseUrl(), apiKey, "whisper-1", timeoutSeconds};
    }

    StubTranscriptionServer stub;
};

TEST_F(UpstreamTranscriberTest, SendsTheRecordingAsAMultipartTranscriptionRequest)
{
    stub.answer(200, R"({"text":"Hello there."})");
    auto settings = config();
    // The path must still come out as /v1/audio/transcriptions with no doubled slash.
    settings.baseUrl += '/'; // as often written in settings
    const auto outcome = transcribeNow(settings, binaryUpload());

    EXPECT_EQ(outcome.kind, Kind::text) << outcome.message;
    EXPECT_EQ(outcome.text, "Hello there.");
    const auto request = stub.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, "/v1/audio/transcriptions");
    EXPECT_EQ(request->authorization, std::string("Bearer ") + apiKey);
    EXPECT_EQ(request->model, "whisper-1");
    EXPECT_EQ(request->fileName, "audio.m4a");
    // Compared with == so a mismatch reports only the size instead of printing the binary bytes.
    EXPECT_TRUE(request->file == binaryUpload()) << "the file arrived altered (" << request->file.size() << " bytes)";
}

TEST_F(UpstreamTranscriberTest, SendsNoAuthorizationWithoutAKey)
{
    auto settings = config();
    settings.apiKey.clear();
    // The outcome is not checked; the stub's default answer, status 200 with an empty text, is
    // enough for the request to be recorded.
    transcribeNow(settings, "audio");
    const auto request = stub.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->authorization) << *request->authorization;
}

struct Answer {
    const char *name;
    int status;
    const char *body;
    Kind kind;
    const char *text;   // the transcript when kind is text
    const char *reason; // a part of the message otherwise
};

class UpstreamTranscriberAnswers : public UpstreamTranscriberTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(UpstreamTranscriberAnswers, BecomeOutcomes)
{
    stub.answer(GetParam().status, GetParam().body);
    const auto outcome = transcribeNow(config(), "audio");
    EXPECT_EQ(outcome.kind, GetParam().kind) << outcome.message;
    EXPECT_EQ(outcome.text, GetParam().text);
    // For the text cases the reason is an empty string, which find locates at position 0, so this
    // check passes there by construction.
    EXPECT_NE(outcome.message.find(GetParam().reason), std::string::npos) << outcome.message;
    // Whatever the outcome, its message must not contain the key.
    EXPECT_EQ(outcome.message.find(apiKey), std::string::npos) << "the key leaked: " << outcome.message;
}

// Providers echo the key in some error bodies; it must not come through.
constexpr const char *keyEcho = R"({"error":{"message":"Incorrect API key provided: sk-test-9f8e7d6c5b4a"}})";

// The cases show whitespace trimmed from a transcript, an empty or blank text counted as no
// speech, a body without a text field or not JSON failing, and error statuses failing with the
// status in the message.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpstreamTranscriberAnswers,
    ::testing::Values(Answer{"transcript", 200, R"({"text":"  Dictated words.\n"})", Kind::text, "Dictated words.", ""},
                      Answer{"emptyTranscript", 200, R"({"text":""})", Kind::noSpeech, "", "no speech"},
                      Answer{"blankTranscript", 200, R"({"text":" \n\t "})", Kind::noSpeech, "", "no speech"},
                      Answer{"noTranscript", 200, R"({"segments":[]})", Kind::failed, "", "no transcript"},
                      Answer{"notJson", 200, "<html>gateway</html>", Kind::failed, "", "no transcript"},
                      Answer{"refusedKey", 401, keyEcho, Kind::failed, "", "refused the API key (HTTP 401)"},
                      Answer{"rateLimited", 429, "{}", Kind::failed, "", "HTTP 429"},
                      Answer{"internalError", 500, keyEcho, Kind::failed, "", "internal error (HTTP 500)"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(UpstreamTranscriberTest, AnUnansweredRequestTimesOut)
{
    // Held answers keep the stub from responding, so only the one-second timeout can end the
    // request.
    stub.holdAnswers();
    const auto outcome = transcribeNow(config(1), "audio");
    // Released after the outcome so the stub's handler does not stay waiting.
    stub.release();
    EXPECT_EQ(outcome.kind, Kind::failed);
    EXPECT_EQ(outcome.message, "the transcription provider did not answer within 1 s");
    // The request was recorded before the hold, which shows the timeout came from waiting for an
    // answer and not from failing to connect.
    EXPECT_TRUE(stub.lastRequest()) << "the request never reached the stub";
}

TEST(UpstreamTranscriberConnection, AnUntrustedCertificateIsRefusedBeforeTheKeyIsSent)
{
    StubTranscriptionServer stub(StubTranscriptionServer::Transport::httpsSelfSigned);
    stub.answer(200, R"({"text":"should never be read"})");
    const auto outcome = transcribeNow({stub.baseUrl(), apiKey, "whisper-1", 5}, "audio");
    EXPECT_EQ(outcome.kind, Kind::failed);
    EXPECT_NE(outcome.message.find("certificate check failed"), std::string::npos) << outcome.message;
    // No recorded request means the stub's handler never ran over that connection.
    EXPECT_FALSE(stub.lastRequest()) << "the request, with its key, went to an unverified server";
}

TEST(UpstreamTranscriberConnection, ARefusedConnectionFails)
{
    // A bound socket that never listens: connecting to its port is refused, and no one else can take it.
    const int socketHandle = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketHandle, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(socketHandle, reinterpret_cast<sockaddr *>(&address), length), 0);
    // Binding to port 0 lets the kernel choose a free port; getsockname reads back which one.
    ASSERT_EQ(::getsockname(socketHandle, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const auto origin = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    const auto outcome = transcribeNow({origin + "/v1", apiKey, "whisper-1", 5}, "audio");
    ::close(socketHandle);
    EXPECT_EQ(outcome.kind, Kind::failed);
    EXPECT_EQ(outcome.message, "could not connect to the transcription provider at " + origin);
}

TEST(UpstreamTranscriberConnection, AnUnusableBaseUrlFailsWithoutConnecting)
{
    // An empty URL, an unsupported scheme, a missing scheme and a missing host.
    for (const char *baseUrl : {"", "ftp://127.0.0.1/v1", "127.0.0.1:8080/v1", "http:///v1"}) {
        const auto outcome = transcribeNow({baseUrl, apiKey, "whisper-1", 5}, "audio");
        EXPECT_EQ(outcome.kind, Kind::failed) << baseUrl;
        EXPECT_NE(outcome.message.find("base URL"), std::string::npos) << baseUrl << ": " << outcome.message;
    }
}

} // namespace
} // namespace quillmere::server
