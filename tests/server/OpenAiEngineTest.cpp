// The openai engine against an OpenAI-compatible stub on loopback: what goes upstream, and how the
// upstream's stream and failures come back to the client.

#include "support/QtPrinters.h"
#include "support/SseClient.h"
#include "support/StubUpstream.h"
#include "support/server/ServerProcess.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// The key the server gets through its environment. The first test checks that the stub receives it
// as a bearer token. The failure test checks that it never shows up in an error message or in the
// server log.
constexpr auto kUpstreamKey = "sk-test-secret";

// Each test gets a fresh stub upstream and a server process that uses the openai engine, a fixed
// model name and a one-second upstream timeout. m_upstream is declared before m_server, so the
// stub's port already exists when the server's arguments are built.
class OpenAiEngine : public ::testing::Test {
protected:
    static QProcessEnvironment environment()
    {
        // The key through the environment, as the README recommends.
        QProcessEnvironment environment = ServerProcess::cleanEnvironment();
        // Only the key variable is added on top of the clean environment, so nothing else from the
        // test runner's environment reaches the server.
        environment.insert(u"QUILLMERE_OPENAI_API_KEY"_s, QString::fromLatin1(kUpstreamKey));
        return environment;
    }

    StubUpstream m_upstream;
    // The one-second upstream timeout is the number that comes back in the silent case's message,
    // "did not answer within 1 seconds". The base URL ends in "/v1/", and the first test expects
    // the request path to be exactly "/v1/chat/completions".
    ServerProcess m_server{{u"--engine"_s, u"openai"_s, u"--openai-base-url"_s,
                            u"http://127.0.0.1:%1/v1/"_s.arg(m_upstream.port()), u"--openai-model"_s, u"test-model"_s,
                            u"--upstream-timeout"_s, u"1"_s},
                           environment()};
};

// Serialises a request object compactly so it can be used as a POST body.
QByteArray body(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The four cases cover a single action, a dual translation, a custom prompt that chains two
// actions before the user's instruction with a source language, and a free command. Each case
// lists the fragments the system message must contain and the exact user message.
TEST_F(OpenAiEngine, SendsTheActionsInstructionTheTextAndTheModelUpstream)
{
    const QString composed =
        u"Apply the instruction to the following text.\n\nInstruction:\nMake it rhyme\n\nText:\nRoses"_s;
    const struct {
        QJsonObject request;
        QStringList instructionParts; // in the system message
        QString userMessage;
    } cases[] = {
        {{{u"prompt"_s, u"teh cat"_s}, {u"action"_s, u"proofread"_s}},
         {u"Correct the spelling, grammar and punctuation"_s},
         u"teh cat"_s},
        {{{u"prompt"_s, u"Good morning"_s}, {u"action"_s, u"translate_de_dual"_s}},
         {u"\"German\""_s, u"translation into German"_s, u"exactly one blank line"_s},
         u"Good morning"_s},
        {{{u"prompt"_s, u"Hallo Welt"_s},
          {u"text"_s, u"Hallo Welt"_s},
          {u"action"_s, u"custom_prompt"_s},
          {u"instruction"_s, u"Keep it under ten words"_s},
          {u"actions"_s, QJsonArray{u"tone_funny"_s, u"translate_fr"_s}},
          {u"sourceLanguage"_s, u"de"_s}},
         {u"1. Rewrite the text in a funny"_s, u"2. Translate the text into French"_s, u"3. Keep it under ten words"_s,
          u"The text is written in German."_s},
         u"Hallo Welt"_s},
        {{{u"prompt"_s, composed}, {u"action"_s, u"command"_s}}, {u"Follow the user's instruction"_s}, composed},
    };
    // One chunk list serves every case, so each of the four requests should get back just "ok".
    m_upstream.setChunks({upstreamChunk("ok")});
    for (const auto &c : cases) {
        const StreamResult result = postRewrite(m_server.port(), body(c.request));
        EXPECT_EQ(result.text(), u"ok"_s);
    }

    // The stub records requests in the order they arrive, and the requests are sent one after
    // another, so received[i] belongs to cases[i]. The size check comes first so that indexing
    // cases stays in range.
    const std::vector<StubUpstream::Received> received = m_upstream.received();
    ASSERT_EQ(received.size(), std::size(cases));
    for (size_t i = 0; i < received.size(); ++i) {
        const StubUpstream::Received &upstream = received[i];
        EXPECT_EQ(upstream.path, "/v1/chat/completions");
        EXPECT_EQ(upstream.authorization, "Bearer " + std::string(kUpstreamKey));
        EXPECT_EQ(upstream.body.value(u"model"_s).toString(), u"test-model"_s);
        EXPECT_EQ(upstream.body.value(u"stream"_s), QJsonValue(true));
        const QJsonArray messages = upstream.body.value(u"messages"_s).toArray();
        // Exactly two messages are expected: the system message carrying the instructions and the
        // user message carrying the text.
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0].toObject().value(u"role"_s).toString(), u"system"_s);
        const QString system = messages[0].toObject().value(u"content"_s).toString();
        for (const QString &part : cases[i].instructionParts)
            EXPECT_TRUE(system.contains(part)) << part.toStdString() << "\nin: " << system.toStdString();
        EXPECT_EQ(messages[1].toObject().value(u"role"_s).toString(), u"user"_s);
        EXPECT_EQ(messages[1].toObject().value(u"content"_s).toString(), cases[i].userMessage);
    }
}

TEST_F(OpenAiEngine, TranslatesTheUpstreamStreamIntoDeltaEvents)
{
    // The second chunk is split inside its event and sent as two writes. This checks that the
    // server keeps a partial line until the rest of it arrives.
    const std::string second = upstreamChunk("lo ");
    // The keep-alive comment, the role-only delta and the empty delta with a finish reason must
    // produce no delta events. Only the three content pieces should reach the client.
    m_upstream.setChunks({": keep-alive\n\n",
                          R"(data: {"choices":[{"delta":{"role":"assistant"}}]})"
                          "\n\n",
                          upstreamChunk("Hal"), second.substr(0, 9), second.substr(9), upstreamChunk("Welt\n"),
                          R"(data: {"choices":[{"delta":{},"finish_reason":"stop"}]})"
                          "\n\n"});
    const StreamResult result = postRewrite(m_server.port(), R"({"prompt":"Hallo Welt","action":"paraphrase"})");

    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.deltas, (QStringList{u"Hal"_s, u"lo "_s, u"Welt\n"_s}));
    EXPECT_TRUE(result.completed);
    EXPECT_FALSE(result.errorMessage);
}

TEST_F(OpenAiEngine, TurnsUpstreamFailuresIntoErrorEvents)
{
    // textBefore is the text the client assembles before the error event arrives. It is empty for
    // the refuse and silent cases, which stream nothing.
    const struct {
        StubUpstream::Behaviour behaviour;
        QStringList messageParts;
        QString textBefore;
    } cases[] = {
        {StubUpstream::Behaviour::refuse, {u"HTTP status 401"_s, u"Incorrect API key provided: ***"_s}, {}},
        {StubUpstream::Behaviour::dropMidway, {u"broke off before the answer was complete"_s}, u"first"_s},
        {StubUpstream::Behaviour::silent, {u"did not answer within 1 seconds"_s}, {}},
        {StubUpstream::Behaviour::errorEvent, {u"model overloaded"_s}, u"first"_s},
    };
    // The cases that fail part-way (dropMidway, errorEvent) first stream this one chunk, so
    // "first" is expected before their error event.
    m_upstream.setChunks({upstreamChunk("first")});
    for (const auto &c : cases) {
        m_upstream.setBehaviour(c.behaviour);
        const StreamResult result = postRewrite(m_server.port(), R"({"prompt":"text","action":"expand"})");
        // The status stays 200 even for an upstream 401, because failures reach the client as
        // error events inside a stream that has already started.
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.text(), c.textBefore);
        EXPECT_FALSE(result.completed);
        ASSERT_TRUE(result.errorMessage);
        for (const QString &part : c.messageParts)
            EXPECT_TRUE(result.errorMessage->contains(part)) << result.errorMessage->toStdString();
        // The upstream's own error text may be passed on, with the key masked, but the key itself
        // must never be.
        EXPECT_FALSE(result.errorMessage->contains(QString::fromLatin1(kUpstreamKey)));
    }

    // The server is stopped first so its log is complete before it is read. An exit code of 0
    // shows that the failures did not crash it.
    ASSERT_EQ(m_server.stop(), 0);
    const QString log = m_server.log();
    EXPECT_FALSE(log.contains(QString::fromLatin1(kUpstreamKey)));
    EXPECT_TRUE(log.contains(u"AI provider answered HTTP 401"_s)) << log.toStdString();
}

// This test starts a server of its own instead of using the fixture, so there is no stub upstream
// and the base URL points at a closed port.
TEST(OpenAiEngineUnreachable, SaysWhereItCouldNotConnect)
{
    // A port that was free a moment ago: nothing listens on it.
    int closedPort = 0;
    {
        // Binding to port 0 lets the kernel choose a free loopback port, which getsockname then
        // reads back. Closing the socket releases the port, so nothing is listening there.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length), 0);
        closedPort = ntohs(address.sin_port);
        ::close(probe);
    }
    // The base URL has no trailing slash here. The error message is expected to name the host and
    // port it tried.
    ServerProcess server({u"--openai-base-url"_s, u"http://127.0.0.1:%1/v1"_s.arg(closedPort)});
    const StreamResult result = postRewrite(server.port(), R"({"prompt":"text","action":"expand"})");
    ASSERT_TRUE(result.errorMessage);
    EXPECT_TRUE(
        result.errorMessage->contains(u"Could not connect to the AI provider at http://127.0.0.1:%1"_s.arg(closedPort)))
        << result.errorMessage->toStdString();
}

} // namespace
} // namespace quillmere::testing
