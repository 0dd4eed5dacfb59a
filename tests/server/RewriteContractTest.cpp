// The writing function as the client sees it, against the real executable playing scripted answers.

#include "support/QtPrinters.h"
#include "support/SseClient.h"
#include "support/server/ServerProcess.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// Builds a streaming request for the given action. By default the prompt is a fixed sentence.
QByteArray requestFor(const QString &action, const QString &prompt = u"Some selected text."_s)
{
    return QJsonDocument(QJsonObject{{u"prompt"_s, prompt}, {u"stream"_s, true}, {u"action"_s, action}})
        .toJson(QJsonDocument::Compact);
}

// Counts down as streams report their first piece; waits with a bound.
class Latch {
public:
    explicit Latch(int count) : m_count(count) {}
    // The count is decremented under the lock and every waiter is woken. The count may go below
    // zero, which wait still treats as reached.
    void countDown()
    {
        std::lock_guard lock(m_mutex);
        --m_count;
        m_changed.notify_all();
    }
    bool wait(std::chrono::seconds timeout)
    {
        std::unique_lock lock(m_mutex);
        // The predicate form also returns at once if every countdown happened before wait began.
        // It returns false if the timeout passes first.
        return m_changed.wait_for(lock, timeout, [this] { return m_count <= 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count;
};

TEST(RewriteContract, StreamsDeltaEventsThenCompletedAsServerSentEvents)
{
    // In the script, "\\n" becomes a newline inside the second delta, and that delta keeps its
    // leading and trailing spaces.
    ServerProcess server(ServerProcess::Script{u"delta Hello\ndelta  wörld \\n\ncompleted\n"_s});
    const StreamResult result = postRewrite(server.port(), requestFor(u"proofread"_s));

    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.contentType, "text/event-stream");
    EXPECT_EQ(result.deltas, (QStringList{u"Hello"_s, u" wörld \n"_s}));
    EXPECT_TRUE(result.completed);
    // Exactly "data: <JSON object>" lines, each followed by a blank line.
    const QStringList lines = QString::fromStdString(result.body).split(u'\n');
    // Two delta events and one completed event give six lines, plus the empty piece after the
    // final newline, which makes 7.
    ASSERT_EQ(lines.size(), 7);
    for (qsizetype i = 0; i < lines.size() - 1; i += 2) {
        EXPECT_TRUE(lines[i].startsWith("data: {"_L1)) << lines[i].toStdString();
        EXPECT_TRUE(lines[i + 1].isEmpty());
    }
}

TEST(RewriteContract, WarmUpIsAnsweredWithoutTheEngine)
{
    // The engine would never answer: only the server itself can answer the warm-up.
    ServerProcess server(ServerProcess::Script{u"hang\n[proofread]\ndelta real answer\ncompleted\n"_s});

    // The 5-second timeout makes a warm-up that waited on the hanging engine fail quickly.
    const StreamResult warmUp = postRewrite(server.port(), R"({"prompt":"ping"})", bearer(), 5s);
    EXPECT_EQ(warmUp.status, 200);
    EXPECT_TRUE(warmUp.completed);
    EXPECT_TRUE(warmUp.deltas.isEmpty());

    // "ping" as the selected text of a real request is not a warm-up.
    const StreamResult request = postRewrite(server.port(), requestFor(u"proofread"_s, u"ping"_s));
    EXPECT_EQ(request.text(), u"real answer"_s);
}

// One scripted fault together with everything the client should observe for it.
struct FaultCase {
    const char *name;
    const char *action; // the fixture section that answers it
    int status;
    const char *text; // what the client assembles from the deltas
    bool completed;
    const char *errorMessage; // the error event's message, "" for none
    // Read stands for a connection that broke or never answered. Success means the stream ended
    // cleanly, even when it ended without a completed event.
    httplib::Error transport; // what the HTTP client reports at the end
};

class ScriptedFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    static void SetUpTestSuite()
    {
        // Each action gets its own script section. The [simplify] section interleaves a comment, a
        // [DONE] marker, a data line of an unhandled type and an extra event, all of which the
        // client must ignore. The per-client limit is raised to 64 for requests that all come from
        // the same loopback client.
        s_server = new ServerProcess(
            ServerProcess::Script{
                u"[paraphrase]\nstatus 503 {\"error\":\"busy\"}\n"
                u"[expand]\ndelta partial\nerror quota exceeded\n"
                u"[simplify]\nraw : a comment\nraw data: [DONE]\nraw data:{\"type\":\"response.completed\"}\n"
                u"event {\"type\":\"response.in_progress\"}\ndelta ok\ncompleted\n"
                u"[summarize]\ndelta first \ndrop\n"
                u"[friendly]\nsleep 100\ndelta late\nsleep 100\ncompleted\n"
                u"[polite]\nhang\n"
                u"[softer]\ndelta no end\n"_s},
            {u"--max-requests-per-client"_s, u"64"_s});
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    static ServerProcess *s_server;
};

ServerProcess *ScriptedFaults::s_server = nullptr;

TEST_P(ScriptedFaults, ReachTheClientAsScripted)
{
    const FaultCase &fault = GetParam();
    // Cases expected to end in a read error get only 2 seconds, so hanging sections finish
    // quickly. Every other case gets 20 seconds.
    const StreamResult result = postRewrite(s_server->port(), requestFor(QString::fromLatin1(fault.action)), bearer(),
                                            fault.transport == httplib::Error::Read ? 2s : 20s);
    EXPECT_EQ(result.status, fault.status);
    EXPECT_EQ(result.text(), QString::fromUtf8(fault.text));
    EXPECT_EQ(result.completed, fault.completed);
    // A missing error message is compared as an empty string, matching the "" entries in the
    // table.
    EXPECT_EQ(result.errorMessage.value_or(QString()), QString::fromUtf8(fault.errorMessage));
    EXPECT_EQ(result.error, fault.transport) << httplib::to_string(result.error);
}

// The name lambda gives each instance the case's name, for example
// ScriptedFaults.ReachTheClientAsScripted/Fixture.Delays.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ScriptedFaults,
    ::testing::Values(FaultCase{"StatusCode", "paraphrase", 503, "", false, "", httplib::Error::Success},
                      FaultCase{"ErrorEvent", "expand", 200, "partial", false, "quota exceeded",
                                httplib::Error::Success},
                      FaultCase{"LinesThatAreNotEvents", "simplify", 200, "ok", true, "", httplib::Error::Success},
                      FaultCase{"DroppedConnection", "summarize", 200, "first ", false, "", httplib::Error::Read},
                      FaultCase{"Delays", "friendly", 200, "late", true, "", httplib::Error::Success},
                      FaultCase{"FirstByteNeverComes", "polite", 0, "", false, "", httplib::Error::Read},
                      FaultCase{"NoCompletedEvent", "softer", 200, "no end", false, "", httplib::Error::Success}),
    [](const ::testing::TestParamInfo<FaultCase> &param) { return std::string(param.param.name); });

TEST(RewriteContract, StreamsOneMegabyteOfDeltas)
{
    // 63 characters plus a newline give 64 per delta, and 16384 deltas make 1,048,576 characters,
    // one megabyte.
    const QString piece = QString(63, u'x') + u'\n';
    ServerProcess server(ServerProcess::Script{u"repeat 16384 delta %1\\n\ncompleted\n"_s.arg(QString(63, u'x'))});
    const StreamResult result = postRewrite(server.port(), requestFor(u"concise"_s));

    EXPECT_EQ(result.status, 200);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.deltas.size(), 16384);
    EXPECT_EQ(result.text(), piece.repeated(16384));
}

TEST(RewriteContract, ServesFiftyConcurrentStreams)
{
    // The pause keeps every stream open until all of them have started: a server that took the streams one
    // after the other would finish the first one before the last one began.
    ServerProcess server(
        ServerProcess::Script{u"repeat 100 delta abc \nsleep 3000\nrepeat 100 delta xyz \ncompleted\n"_s},
        {u"--max-requests-per-client"_s, u"64"_s});
    constexpr int kStreams = 50;
    // Each thread writes only its own slot, results[i], so the results need no lock.
    std::vector<StreamResult> results(kStreams);
    Latch allStreaming(kStreams);
    std::atomic<int> finished = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kStreams; ++i) {
        // The callback runs on every streamed update. std::exchange lets each stream count down
        // only on its first update.
        clients.emplace_back([&, i] {
            bool counted = false;
            results[i] =
                postRewrite(server.port(), requestFor(u"professional"_s), bearer(), 20s, [&](const StreamResult &) {
                    if (!std::exchange(counted, true))
                        allStreaming.countDown();
                });
            ++finished;
        });
    }
    // All 50 streams must have delivered a piece before any of them finished. finished still being
    // 0 shows that the streams overlapped during the 3-second pause.
    EXPECT_TRUE(allStreaming.wait(20s));
    EXPECT_EQ(finished.load(), 0);
    for (std::thread &client : clients)
        client.join();
    const QString expected = u"abc "_s.repeated(100) + u"xyz "_s.repeated(100);
    for (const StreamResult &result : results) {
        EXPECT_EQ(result.status, 200);
        EXPECT_TRUE(result.completed);
        EXPECT_EQ(result.text(), expected);
    }
}

TEST(RewriteContract, RefusesRequestsBeyondThePerClientLimitAndEndsOpenStreamsOnShutdown)
{
    // Each stream sends "first" and then hangs, so both places stay taken until shutdown.
    ServerProcess server(ServerProcess::Script{u"delta first\nhang\n"_s}, {u"--max-requests-per-client"_s, u"2"_s});
    Latch bothOpen(2);
    std::vector<StreamResult> open(2);
    std::vector<std::thread> clients;
    for (int i = 0; i < 2; ++i) {
        clients.emplace_back([&, i] {
            bool counted = false;
            open[i] = postRewrite(server.port(), requestFor(u"friendly"_s), bearer(), 30s, [&](const StreamResult &) {
                if (!std::exchange(counted, true))
                    bothOpen.countDown();
            });
        });
    }
    ASSERT_TRUE(bothOpen.wait(20s));

    // A third request from the same client is refused with 429 and a too_many_requests code.
    const StreamResult third = postRewrite(server.port(), requestFor(u"friendly"_s));
    EXPECT_EQ(third.status, 429);
    EXPECT_NE(third.body.find("\"too_many_requests\""), std::string::npos);

    // Stopping the server must end both hanging streams with a shutdown error event and still exit
    // with 0. The client threads can be joined only after that.
    EXPECT_EQ(server.stop(), 0);
    for (std::thread &client : clients)
        client.join();
    for (const StreamResult &result : open) {
        EXPECT_EQ(result.text(), u"first"_s);
        EXPECT_EQ(result.errorMessage, u"The server is shutting down."_s);
        EXPECT_EQ(result.error, httplib::Error::Success);
    }
}

TEST(RewriteContract, LogsOneLinePerRequestWithoutCredentialsOrText)
{
    ServerProcess server(ServerProcess::Script{u"delta done\ncompleted\n"_s});
    const StreamResult accepted = postRewrite(server.port(), requestFor(u"proofread"_s, u"my secret draft"_s));
    const StreamResult refused = postRewrite(server.port(), requestFor(u"proofread"_s), bearer("not-the-key"));
    ASSERT_EQ(accepted.status, 200);
    ASSERT_EQ(refused.status, 401);
    ASSERT_EQ(server.stop(), 0);

    const QString log = server.log();
    // The log line format is method, path, status and a duration in milliseconds with one decimal.
    EXPECT_TRUE(log.contains(QRegularExpression(u"POST /functions/v1/rewrite 200 \\d+\\.\\d ms"_s)))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QRegularExpression(u"POST /functions/v1/rewrite 401 \\d+\\.\\d ms"_s)))
        << log.toStdString();
    // Neither the prompt text, nor the valid key, nor the rejected key may appear anywhere in the
    // log.
    for (const char *secret : {"my secret draft", kTestKey, "not-the-key"})
        EXPECT_FALSE(log.contains(QString::fromLatin1(secret))) << secret;
}

} // namespace
} // namespace quillmere::testing
