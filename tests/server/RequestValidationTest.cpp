// Credentials, malformed bodies and limits: always a 4xx with a JSON error, never a crash.

#include "support/QtPrinters.h"
#include "support/SseClient.h"
#include "support/server/ServerProcess.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// The two function paths that every credential check and body check is sent to.
constexpr auto kRewrite = "/functions/v1/rewrite";
constexpr auto kTranscribe = "/functions/v1/transcribe";

// One server is shared by every test in the suite. It allows prompts of up to 100 characters and
// audio between 16 and 2048 bytes.
class RequestValidation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The server is allocated in SetUpTestSuite and lives in a static pointer across all the
        // tests, then is deleted in TearDownTestSuite.
        s_server = new ServerProcess(
            ServerProcess::Script{u"delta fine\ncompleted\n"_s},
            {u"--max-prompt-chars"_s, u"100"_s, u"--min-audio-bytes"_s, u"16"_s, u"--max-audio-bytes"_s, u"2048"_s});
    }
    static void TearDownTestSuite()
    {
        // An exit status of 0 after every malformed request shows that the server never crashed.
        EXPECT_EQ(s_server->stop(), 0);
        delete s_server;
        s_server = nullptr;
    }

    // The status and the "error" code of a JSON error answer.
    static std::pair<int, std::string> post(const std::string &path, const std::string &body,
                                            const std::string &authorization = bearer())
    {
        // When there is no response at all, status 0 is returned with the client library's error
        // text, so the pair comparison fails with a readable reason.
        const httplib::Result result = postTo(s_server->port(), path, body, authorization);
        if (!result)
            return {0, "no response: " + httplib::to_string(result.error())};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result->body));
        // Every refusal must be JSON, including the ones for an unknown path.
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json") << result->body;
        // If the answer is not a JSON object, the error code comes back empty, which no expected
        // code matches.
        return {result->status, document.object().value(u"error"_s).toString().toStdString()};
    }

    static ServerProcess *s_server;
};

ServerProcess *RequestValidation::s_server = nullptr;

// The headers tried are: empty, a wrong key, the Basic scheme, no scheme, a lower-case "bearer",
// and the right key with one extra character. Each must get 401 on both functions and also on an
// unknown path.
TEST_F(RequestValidation, RefusesMissingOrForeignCredentialsOnEveryFunction)
{
    const std::string validRewrite = R"({"prompt":"x","action":"proofread"})";
    for (const char *path : {kRewrite, kTranscribe, "/anything"}) {
        for (const std::string &authorization :
             {std::string(), bearer("wrong-key"), "Basic " + std::string(kTestKey), std::string(kTestKey),
              "bearer " + std::string(kTestKey), bearer(std::string(kTestKey) + "x")}) {
            EXPECT_EQ(post(path, validRewrite, authorization), std::make_pair(401, std::string("unauthorized")))
                << path << " with \"" << authorization << "\"";
        }
    }
}

TEST_F(RequestValidation, AnswersMalformedRewriteBodiesWith4xx)
{
    // 101 characters, one more than the server's --max-prompt-chars of 100.
    const std::string longPrompt = std::string(101, 'a');
    // "model" is refused as a field, "command" is refused inside "actions", an unknown language
    // code in an action name gives unknown_action, and an unknown sourceLanguage gives
    // unknown_language. The long "text" field counts against the same limit as "prompt".
    const struct {
        std::string body;
        int status;
        std::string error;
    } cases[] = {
        {"not json", 400, "invalid_json"},
        {"", 400, "invalid_json"},
        {"[\"prompt\"]", 400, "invalid_request"},
        {"{}", 400, "invalid_request"},
        {R"({"prompt":42})", 400, "invalid_request"},
        {R"({"prompt":"x","stream":"yes"})", 400, "invalid_request"},
        {R"({"prompt":"x","action":7})", 400, "invalid_request"},
        {R"({"prompt":"x","actions":"proofread"})", 400, "invalid_request"},
        {R"({"prompt":"x","actions":["proofread",3]})", 400, "invalid_request"},
        {R"({"prompt":"x","model":"gpt"})", 400, "invalid_request"},
        {R"({"prompt":"x","action":"rewrite_everything"})", 400, "unknown_action"},
        {R"({"prompt":"x","action":"translate_xx"})", 400, "unknown_action"},
        {R"({"prompt":"x","action":"translate_de_dual_dual"})", 400, "unknown_action"},
        {R"({"prompt":"x","action":"custom_prompt","actions":["proofread","made_up"]})", 400, "unknown_action"},
        {R"({"prompt":"x","action":"custom_prompt","actions":["command"]})", 400, "invalid_request"},
        {R"({"prompt":"x","action":"custom_prompt","actions":["proofread"],"sourceLanguage":"xx"})", 400,
         "unknown_language"},
        {R"({"prompt":")" + longPrompt + R"(","action":"proofread"})", 413, "prompt_too_long"},
        {R"({"prompt":"x","action":"custom_prompt","text":")" + longPrompt + R"("})", 413, "prompt_too_long"},
        // Beyond what three fields of 100 characters can take, escaped: refused before the body is read.
        {R"({"prompt":")" + std::string(70'000, 'a') + R"("})", 413, "payload_too_large"},
    };
    // Bodies are cut to 120 characters in failure messages so the 70,000-character case stays
    // readable.
    for (const auto &c : cases)
        EXPECT_EQ(post(kRewrite, c.body), std::make_pair(c.status, c.error)) << c.body.substr(0, 120);
}

TEST_F(RequestValidation, AnswersMalformedTranscribeBodiesWith400)
{
    // Wraps the base64 of the given number of bytes in a JSON body. For example, 15 bytes is one
    // below the 16-byte minimum and 2049 is one above the 2048-byte maximum.
    const auto audio = [](size_t bytes) {
        return R"({"audio":")" + QByteArray(static_cast<qsizetype>(bytes), 'a').toBase64().toStdString() + R"("})";
    };
    // The cases include an extra field next to "audio", a newline inside the base64, and a
    // six-character value whose length is not a multiple of four.
    const struct {
        std::string body;
        std::string error;
    } cases[] = {
        {"not json", "invalid_json"},
        {"{}", "invalid_request"},
        {R"({"audio":12})", "invalid_request"},
        {R"({"audio":"AAAA","extra":1})", "invalid_request"},
        {R"({"audio":"not base64!!"})", "invalid_base64"},
        {R"({"audio":"QUJD\nREVG"})", "invalid_base64"},
        {R"({"audio":"QUJDRA"})", "invalid_base64"},
        {audio(15), "audio_size_out_of_bounds"},
        {audio(2049), "audio_size_out_of_bounds"},
        // Beyond the body a 2048-byte recording needs the upload is refused before it is read; the client still
        // learns why.
        {audio(7000), "audio_size_out_of_bounds"},
    };
    // Every transcription refusal here is a 400, including the oversized uploads that the rewrite
    // function answers with 413.
    for (const auto &c : cases)
        EXPECT_EQ(post(kTranscribe, c.body), std::make_pair(400, c.error)) << c.body.substr(0, 120);
}

// The server is started with Key::standard and no --public-key. The default public key compiled
// into the tests must be accepted, shown by a 200 for a warm-up request.
TEST(DefaultCredentials, TheClientsDefaultPublicKeyIsAcceptedOutOfTheBox)
{
    // No --public-key: the value the client's default configuration carries.
    ServerProcess server({u"--engine"_s, u"offline"_s}, ServerProcess::cleanEnvironment(),
                         ServerProcess::Key::standard);
    const StreamResult result =
        postRewrite(server.port(), R"({"prompt":"ping"})", bearer(QUILLMERE_DEFAULT_PUBLIC_KEY));
    EXPECT_EQ(result.status, 200);
}

} // namespace
} // namespace quillmere::testing
