// A recording sent to the real backend, and what each of its answers means to the user.

#include "dictation/TranscriptionService.h"
#include "AacEncoder.h"
#include "Recordings.h"
#include "platform/fake/CapturedSystemLog.h"
#include "support/EventLoop.h"
#include "support/client/ClientStack.h"

#include <QTcpServer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quillmere::testing {

using namespace quillmere::dictation;

namespace {

using Kind = TranscriptionError::Kind;

// Connects a real TranscriptionService to the client stack at a port, with a captured log. stack
// and log are declared before service, so both exist when it is built from them. Each run writes
// result, which a test must reset between runs.
struct Dictation {
    explicit Dictation(int port) : stack(port), service(stack.config, stack.headers, stack.network, stack.clock, log) {}

    void start(const QByteArray &audio)
    {
        // context is passed as the callback's context object; the callback only stores the answer.
        service.transcribe(audio, &context, [this](const TranscriptionResult &r) { result = r; });
    }
    TranscriptionResult run(const QByteArray &audio)
    {
        start(audio);
        // Waits up to 60 seconds. If no answer came, a failure is recorded and transcriptionFailed
        // is returned.
        EXPECT_TRUE(testing::runUntil([this] { return result.has_value(); }, std::chrono::seconds(60)));
        return result.value_or(TranscriptionError(Kind::transcriptionFailed));
    }

    testing::ClientStack stack;
    platform::CapturedSystemLog log;
    TranscriptionService service;
    QObject context;
    std::optional<TranscriptionResult> result;
};

// nullopt for a transcript, so tests compare kinds directly, and a transcript never equals an
// error kind.
std::optional<Kind> errorKind(const TranscriptionResult &result)
{
    if (const auto *error = std::get_if<TranscriptionError>(&result))
        return error->kind();
    return std::nullopt;
}

TEST(TranscriptionService, TurnsSpeechIntoTextAndRefusalsIntoTheirErrors)
{
    quillmere::testing::ServerProcess server(QStringList{u"--transcription-engine"_s, u"offline"_s});
    Dictation dictation(server.port());

    const TranscriptionResult spoken = dictation.run(QByteArray::fromStdString(testing::Recordings::spokenM4a()));
    // *errorKind is reached only in the failure message, where spoken is known to be an error.
    ASSERT_TRUE(std::holds_alternative<QString>(spoken)) << int(*errorKind(spoken));
    EXPECT_TRUE(std::get<QString>(spoken).contains(QLatin1StringView(testing::Recordings::keyPhrase)))
        << std::get<QString>(spoken).toStdString();
    EXPECT_EQ(std::get<QString>(spoken), std::get<QString>(spoken).trimmed());
    // The log lines gather across every run of this Dictation: none after speech, one after
    // silence, two after the short body.
    EXPECT_TRUE(dictation.log.lines().isEmpty()) << "success is not logged";

    // Two seconds of silence: a real recording without speech.
    dictation.result.reset();
    // 2 * 22050 zero samples: two seconds of silence at 22050 samples per second, encoded as real
    // AAC.
    const std::string silence = testing::AacEncoder::encode(std::vector<std::int16_t>(2 * 22050, 0), {});
    EXPECT_EQ(errorKind(dictation.run(QByteArray::fromStdString(silence))), Kind::noSpeech);
    ASSERT_EQ(dictation.log.lines().size(), 1);
    EXPECT_TRUE(dictation.log.lines().first().startsWith(u"Quillmere dictation: transcribe returned 422 — "_s))
        << dictation.log.lines().first().toStdString();

    dictation.result.reset();
    // A nine-byte body that is no audio gets a 400 with audio_size_out_of_bounds, which the
    // service reports as audioTooLong.
    EXPECT_EQ(errorKind(dictation.run("too short")), Kind::audioTooLong);
    ASSERT_EQ(dictation.log.lines().size(), 2);
    EXPECT_TRUE(dictation.log.lines().last().startsWith(u"Quillmere dictation: transcribe returned 400 — {"_s))
        << dictation.log.lines().last().toStdString();
    EXPECT_TRUE(dictation.log.lines().last().contains(u"audio_size_out_of_bounds"_s));
}

TEST(TranscriptionService, ARefusedKeyIsAFailedTranscription)
{
    // This server runs in a clean environment with the standard key, so the test key sent by
    // ClientStack gets a 401.
    quillmere::testing::ServerProcess server(QStringList{}, quillmere::testing::ServerProcess::cleanEnvironment(),
                                             quillmere::testing::ServerProcess::Key::standard);
    Dictation dictation(server.port()); // sends the test key, which this server does not know
    EXPECT_EQ(errorKind(dictation.run("audio")), Kind::transcriptionFailed);
    ASSERT_EQ(dictation.log.lines().size(), 1);
    EXPECT_TRUE(dictation.log.lines().first().startsWith(u"Quillmere dictation: transcribe returned 401 — "_s));
}

TEST(TranscriptionService, NoServerFailsAtOnceAndASilentOneTimesOutAfterNinetySeconds)
{
    QTcpServer silent; // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port comes from a server that is then closed, so a connection to it is refused at once.
    const int closedPort = closed.serverPort();
    closed.close();

    Dictation unplugged(closedPort);
    const TranscriptionResult refused = unplugged.run("0123456789");
    EXPECT_EQ(errorKind(refused), Kind::networkError);
    EXPECT_EQ(std::get<TranscriptionError>(refused).description(),
              u"Couldn't reach the server. Check your internet connection."_s);
    ASSERT_EQ(unplugged.log.lines().size(), 1);
    EXPECT_TRUE(unplugged.log.lines().first().startsWith(u"Quillmere dictation: transcribe request failed (28 bytes "
                                                         u"sent) — Connection refused [code 1]"_s))
        << unplugged.log.lines().first().toStdString();

    Dictation waiting(silent.serverPort());
    waiting.start("0123456789");
    ASSERT_TRUE(testing::runUntil([&] { return silent.hasPendingConnections(); }));
    // Waits until both tasks are pending on the test clock before advancing it; advancing earlier
    // would find nothing due.
    ASSERT_TRUE(testing::runUntil([&] { return waiting.stack.clock.pendingTaskCount() == 2; }));
    // At 89 seconds there is still no result; the 90th second makes the timeout fire.
    waiting.stack.clock.advance(std::chrono::seconds(89));
    EXPECT_FALSE(waiting.result);
    waiting.stack.clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(testing::runUntil([&] { return waiting.result.has_value(); }));
    EXPECT_EQ(errorKind(*waiting.result), Kind::timedOut);
    // value(0) yields an empty string when nothing was logged, so this check fails instead of
    // reading out of range.
    EXPECT_TRUE(waiting.log.lines().value(0).endsWith(u"— The request timed out. [code 4]"_s))
        << waiting.log.lines().value(0).toStdString();
}

// Only a 200 whose JSON object holds a non-blank string result gives a transcript, trimmed. Any
// other 200 body means noSpeech. Of the 400s only audio_size_out_of_bounds is audioTooLong, 422 is
// noSpeech, and every other status listed is transcriptionFailed.
TEST(TranscriptionService, ClassifiesEveryAnswer)
{
    const struct {
        int status;
        QByteArray body;
        std::optional<Kind> error; // none: the transcript
        QString transcript;
    } cases[] = {
        {200, R"({"result":"  Hello there.\n"})", std::nullopt, u"Hello there."_s},
        {200, R"({"result":" \n\t "})", Kind::noSpeech, {}},
        {200, "not json", Kind::noSpeech, {}},
        {200, R"({"result":42})", Kind::noSpeech, {}},
        {200, R"(["result"])", Kind::noSpeech, {}},
        {400, R"({"error":"audio_size_out_of_bounds"})", Kind::audioTooLong, {}},
        {400, R"({"error":"bad_request"})", Kind::transcriptionFailed, {}},
        {400, "", Kind::transcriptionFailed, {}},
        {422, R"({"error":"no_speech"})", Kind::noSpeech, {}},
        {401, "", Kind::transcriptionFailed, {}},
        {403, "", Kind::transcriptionFailed, {}},
        {429, "", Kind::transcriptionFailed, {}},
        {500, "oops", Kind::transcriptionFailed, {}},
        {504, "", Kind::transcriptionFailed, {}},
    };
    for (const auto &c : cases) {
        const TranscriptionResult result = TranscriptionService::classify(c.status, c.body);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(errorKind(result), c.error) << c.body.toStdString();
        // The transcript is compared only where no error is expected, because std::get would throw
        // on an error.
        if (!c.error) {
            EXPECT_EQ(std::get<QString>(result), c.transcript);
        }
    }
}

} // namespace
} // namespace quillmere::testing
