// The writing request against the real backend playing scripted answers: what reaches the
// caller, what is an error, and when a request is tried again.

#include "backend/AIService.h"
#include "support/EventLoop.h"
#include "support/client/ClientStack.h"
#include "support/server/ServerProcess.h"

#include <QNetworkReply>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quillmere::testing {

using namespace quillmere::backend;

namespace {

using testing::ClientStack;
using testing::runUntil;

struct Outcome {
    QStringList deltas;
    int retries = 0;
    std::optional<RewriteResult> result;

    [[nodiscard]] QString text() const
    {
        return result && std::holds_alternative<QString>(*result) ? std::get<QString>(*result) : QString();
    }
    [[nodiscard]] std::optional<AIServiceError> error() const
    {
        if (result && std::holds_alternative<AIServiceError>(*result))
            return std::get<AIServiceError>(*result);
        return std::nullopt;
    }
};

// An answer whose connection drops after one piece: its status and the piece arrive, then the
// reply ends with the error Qt gives a connection closed mid-body.
class DroppedReply : public QNetworkReply {
public:
    DroppedReply(const QNetworkRequest &request, QByteArray piece, QObject *parent)
        : QNetworkReply(parent), m_unread(std::move(piece))
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::PostOperation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QTimer::singleShot(0, this, [this] {
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
            Q_EMIT metaDataChanged();
            Q_EMIT readyRead();
            setError(RemoteHostClosedError, u"Connection closed"_s);
            Q_EMIT errorOccurred(RemoteHostClosedError);
            setFinished(true);
            Q_EMIT finished();
        });
    }
    void abort() override {}
    [[nodiscard]] qint64 bytesAvailable() const override { return m_unread.size() + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 size = std::min<qint64>(maxSize, m_unread.size());
        std::copy_n(m_unread.constData(), size, data);
        m_unread.remove(0, size);
        return size;
    }

private:
    QByteArray m_unread;
};

// The first request's connection drops after a piece; later ones reach the backend. A real
// connection cannot show this reliably: Qt 6.4 sometimes takes a chunked answer cut between pieces
// for a complete one (an end of input while it reads the body counts as the body's end).
class NetworkDroppingTheFirstAnswer : public QNetworkAccessManager {
protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *body) override
    {
        if (std::exchange(m_dropped, true))
            return QNetworkAccessManager::createRequest(operation, request, body);
        return new DroppedReply(request,
                                R"(data: {"type":"response.output_text.delta","delta":"lost"})"
                                "\n\n",
                                this);
    }

private:
    bool m_dropped = false;
};

class Rewrite {
public:
    explicit Rewrite(int port) : Rewrite(port, nullptr) {}
    Rewrite(int port, QNetworkAccessManager *network)
        : stack(port), service(stack.config, stack.headers, network ? *network : stack.network, stack.clock)
    {
    }

    RewriteHandle start(const RewriteRequest &request)
    {
        return service.streamRewrite(
            request, &context, [this](const QString &delta) { outcome.deltas.append(delta); },
            [this](const RewriteResult &result) { outcome.result = result; }, [this] { ++outcome.retries; });
    }

    Outcome run(const RewriteRequest &request)
    {
        start(request);
        EXPECT_TRUE(runUntil([this] { return outcome.result.has_value(); }));
        return outcome;
    }

    ClientStack stack;
    AIService service;
    QObject context;
    Outcome outcome;
};

RewriteRequest proofread(const QString &text)
{
    return {text, u"proofread"_s, std::nullopt, std::nullopt, {}, std::nullopt};
}

TEST(AIService, ReadsTheStreamAsTheBackendSendsIt)
{
    const struct {
        const char *name;
        QString script;
        QString action;
        QStringList deltas;
        QString text;
    } cases[] = {
        {"pieces arrive untouched, the whole is trimmed",
         u"delta  Hi\ndelta  there \ncompleted"_s,
         u"proofread"_s,
         {u" Hi"_s, u" there "_s},
         u"Hi there"_s},
        {"no completed event: the text so far",
         u"delta Hello\ndelta  world"_s,
         u"proofread"_s,
         {u"Hello"_s, u" world"_s},
         u"Hello world"_s},
        {"reading stops at completed", u"delta one\ncompleted\ndelta two"_s, u"proofread"_s, {u"one"_s}, u"one"_s},
        {"lines that are not events are skipped",
         u"raw data: [DONE]\n"
         u"raw data:{\"type\":\"response.output_text.delta\",\"delta\":\"nospace\"}\n"
         u"raw : a comment\n"
         u"raw event: message\n"
         u"event {\"type\":\"response.created\"}\n"
         u"event {\"type\":\"response.output_text.delta\",\"delta\":7}\n"
         u"event {\"error\":\"not an object\",\"type\":\"response.output_text.delta\",\"delta\":\"kept\"}\n"
         u"raw data: [1,2]\n"
         u"completed"_s,
         u"proofread"_s,
         {u"kept"_s},
         u"kept"_s},
        {"bilingual answers are laid out",
         u"delta English\\nHello\\n\\nDeutsch\\nHallo  \ncompleted"_s,
         u"translate_de_dual"_s,
         {u"English\nHello\n\nDeutsch\nHallo  "_s},
         u"ENGLISH\nHello\n\nDEUTSCH\nHallo"_s},
        {"other actions only trimmed",
         u"delta English\\nHello\\n\\nDeutsch\\nHallo  \ncompleted"_s,
         u"proofread"_s,
         {u"English\nHello\n\nDeutsch\nHallo  "_s},
         u"English\nHello\n\nDeutsch\nHallo"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        quillmere::testing::ServerProcess server(quillmere::testing::ServerProcess::Script{c.script});
        Rewrite rewrite(server.port());
        RewriteRequest request = proofread(u"teh cat"_s);
        request.action = c.action;
        const Outcome outcome = rewrite.run(request);
        EXPECT_EQ(outcome.deltas, c.deltas);
        EXPECT_EQ(outcome.text(), c.text);
        EXPECT_FALSE(outcome.error());
    }
}

// Failures the backend reports end the request at once; the text before them is dropped.
TEST(AIService, ReportsBackendFailuresWithoutTryingAgain)
{
    const struct {
        const char *name;
        QString script;
        AIServiceError error;
        QString description;
    } cases[] = {
        {"status 500", u"status 500 {\"error\":\"boom\"}"_s, AIServiceError::serverError(u"Server error (500)"_s),
         u"Server error (500)"_s},
        {"status 401", u"status 401"_s, AIServiceError::serverError(u"Server error (401)"_s), u"Server error (401)"_s},
        {"error event", u"delta partial\nerror quota"_s, AIServiceError::serverError(u"quota"_s), u"quota"_s},
        {"error event with a code",
         u"event {\"type\":\"error\",\"error\":{\"message\":\"needs a provider\",\"code\":\"provider_required\"}}"_s,
         AIServiceError::serverError(u"needs a provider"_s, u"provider_required"_s), u"needs a provider"_s},
        {"no text", u"delta   \ncompleted"_s, AIServiceError::noSuggestions(), u"No suggestions generated."_s},
        {"empty stream", u"completed"_s, AIServiceError::noSuggestions(), u"No suggestions generated."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A second answer that would succeed shows whether the request was tried again.
        quillmere::testing::ServerProcess server(
            quillmere::testing::ServerProcess::Script{c.script + u"\nnext\ndelta retried"_s});
        Rewrite rewrite(server.port());
        const Outcome outcome = rewrite.run(proofread(u"text"_s));
        ASSERT_TRUE(outcome.error());
        EXPECT_EQ(*outcome.error(), c.error);
        EXPECT_EQ(outcome.error()->description(), c.description);
        // Once the refused answer has ended, nothing is left waiting: no retry, no timer.
        EXPECT_TRUE(runUntil([&] { return rewrite.stack.clock.pendingTaskCount() == 0; }));
        EXPECT_EQ(outcome.retries, 0);
    }
}

// Waits until the request has failed and is pausing before its next attempt.
bool pausesBeforeRetry(platform::ManualClock &clock, std::chrono::milliseconds pause)
{
    return runUntil([&] { return clock.nextTaskDelay() == pause; });
}

TEST(AIService, ATimedOutAttemptIsTriedAgainAfterOneSecond)
{
    // The first answer stalls after a piece; the piece shows the request has reached the backend.
    quillmere::testing::ServerProcess server(
        quillmere::testing::ServerProcess::Script{u"delta first\nhang\nnext\ndelta second\ncompleted"_s});
    Rewrite rewrite(server.port());
    rewrite.start(proofread(u"short"_s));
    ASSERT_TRUE(runUntil([&] { return !rewrite.outcome.deltas.isEmpty(); }));
    rewrite.stack.clock.advance(std::chrono::seconds(44));
    EXPECT_FALSE(rewrite.outcome.result);
    rewrite.stack.clock.advance(std::chrono::seconds(1)); // 45 s of silence for a short prompt: timed out
    ASSERT_TRUE(pausesBeforeRetry(rewrite.stack.clock, std::chrono::seconds(1)));
    rewrite.stack.clock.advance(std::chrono::milliseconds(999));
    EXPECT_EQ(rewrite.outcome.retries, 0);
    rewrite.stack.clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(runUntil([&] { return rewrite.outcome.result.has_value(); }));
    EXPECT_EQ(rewrite.outcome.text(), u"second"_s);
    EXPECT_EQ(rewrite.outcome.deltas, (QStringList{u"first"_s, u"second"_s}));
    EXPECT_EQ(rewrite.outcome.retries, 1);
}

// A trickle keeps the wait for the next bytes short, but an attempt still ends after five minutes.
TEST(AIService, AnAttemptThatTricklesOnIsEndedAfterFiveMinutes)
{
    // More pieces than the steps below need: a busy machine may read two of them at once.
    QString trickle;
    for (int i = 0; i < 30; ++i)
        trickle += u"delta .\nsleep 20\n"_s;
    quillmere::testing::ServerProcess server(
        quillmere::testing::ServerProcess::Script{trickle + u"next\ndelta done\ncompleted"_s});
    Rewrite rewrite(server.port());
    rewrite.start(proofread(u"short"_s));
    // The clock moves only after fresh bytes, so no wait between two reads reaches 45 s.
    qsizetype seen = 0;
    const auto awaitFreshBytes = [&] {
        const bool fresh = runUntil([&] { return rewrite.outcome.deltas.size() > seen; });
        seen = rewrite.outcome.deltas.size();
        return fresh;
    };
    for (int step = 1; step <= 7; ++step) {
        ASSERT_TRUE(awaitFreshBytes());
        rewrite.stack.clock.advance(std::chrono::seconds(40)); // under the 45 s wait, 280 s in all
    }
    EXPECT_EQ(rewrite.outcome.retries, 0);
    ASSERT_TRUE(awaitFreshBytes());
    rewrite.stack.clock.advance(std::chrono::seconds(20)); // 300 s
    ASSERT_TRUE(pausesBeforeRetry(rewrite.stack.clock, std::chrono::seconds(1)));
    rewrite.stack.clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(runUntil([&] { return rewrite.outcome.result.has_value(); }));
    EXPECT_EQ(rewrite.outcome.text(), u"done"_s);
    EXPECT_EQ(rewrite.outcome.retries, 1);
}

TEST(AIService, GivesUpOnTheNetworkAfterThreeAttemptsWithOneAndTwoSecondPauses)
{
    // A port where nothing listens: every attempt is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int port = closed.serverPort();
    closed.close();
    Rewrite rewrite(port);
    rewrite.start(proofread(u"text"_s));
    for (const std::chrono::milliseconds pause : AIService::retryPauses) {
        ASSERT_TRUE(pausesBeforeRetry(rewrite.stack.clock, pause));
        EXPECT_FALSE(rewrite.outcome.result);
        rewrite.stack.clock.advance(pause);
    }
    ASSERT_TRUE(runUntil([&] { return rewrite.outcome.result.has_value(); }));
    ASSERT_TRUE(rewrite.outcome.error());
    EXPECT_EQ(rewrite.outcome.error()->kind(), AIServiceError::Kind::networkError);
    EXPECT_FALSE(rewrite.outcome.error()->description().isEmpty());
    EXPECT_EQ(rewrite.outcome.retries, 2);
}

TEST(AIService, AConnectionDroppedMidStreamIsRetriedFromEmptyText)
{
    quillmere::testing::ServerProcess server(quillmere::testing::ServerProcess::Script{u"delta kept"_s});
    NetworkDroppingTheFirstAnswer network;
    Rewrite rewrite(server.port(), &network);
    rewrite.start(proofread(u"text"_s));
    ASSERT_TRUE(pausesBeforeRetry(rewrite.stack.clock, std::chrono::seconds(1)));
    rewrite.stack.clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(runUntil([&] { return rewrite.outcome.result.has_value(); }));
    EXPECT_EQ(rewrite.outcome.deltas, (QStringList{u"lost"_s, u"kept"_s}));
    EXPECT_EQ(rewrite.outcome.retries, 1);
    EXPECT_EQ(rewrite.outcome.text(), u"kept"_s);
}

TEST(AIService, CancellingStopsTheStreamAndSilencesTheCallbacks)
{
    quillmere::testing::ServerProcess server(
        quillmere::testing::ServerProcess::Script{u"delta first\nsleep 200\ndelta second"_s});
    {
        Rewrite rewrite(server.port());
        RewriteHandle handle = rewrite.start(proofread(u"text"_s));
        ASSERT_TRUE(runUntil([&] { return !rewrite.outcome.deltas.isEmpty(); }));
        EXPECT_TRUE(handle.isRunning());
        handle.cancel();
        EXPECT_FALSE(runUntil([&] { return rewrite.outcome.deltas.size() > 1 || rewrite.outcome.result; },
                              std::chrono::milliseconds(600)));
        EXPECT_FALSE(handle.isRunning());
    }
    {
        // The caller going away is a cancellation too.
        Rewrite rewrite(server.port());
        auto context = std::make_unique<QObject>();
        bool called = false;
        rewrite.service.streamRewrite(
            proofread(u"text"_s), context.get(), [&](const QString &) { context.reset(); },
            [&](const RewriteResult &) { called = true; });
        ASSERT_TRUE(runUntil([&] { return context == nullptr; }));
        EXPECT_FALSE(runUntil([&] { return called; }, std::chrono::milliseconds(600)));
    }
}

} // namespace
} // namespace quillmere::testing
