// Requests that would cost the server more than they are worth are refused before their bytes are kept: the
// credentials before any body, every limit before the bytes it limits, whatever the framing.

#include "load/ProcessStatus.h"
#include "load/RawConnection.h"
#include "support/MemoryMeasurement.h"
#include "support/QtPrinters.h"
#include "support/server/ServerProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

constexpr std::size_t kMiB = 1024 * 1024;
// What one of these requests may add to the server's peak memory; the largest accepted body here is 1.4 MiB.
constexpr double kMemoryBudgetMiB = 48;

std::string withKey(const std::string &head)
{
    return head + "apikey: " + kTestKey + "\r\n";
}

std::string withBearer(const std::string &head)
{
    return head + "Authorization: Bearer " + kTestKey + "\r\n";
}

std::string oneMiBChunk()
{
    return "100000\r\n" + std::string(kMiB, 'x') + "\r\n";
}

std::string errorCode(const RawResponse &response)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(response.body))
        .object()
        .value(u"error"_s)
        .toString()
        .toStdString();
}

class LimitsBeforeBuffering : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_data = new QTemporaryDir;
        s_server = new ServerProcess(ServerProcess::Script{u"delta fine\ncompleted\n"_s},
                                     QStringList{u"--data-dir"_s, s_data->path(), u"--max-audio-bytes"_s, u"1048576"_s}
                                         << withoutSpeechModel());
        s_basePeakMiB = processStatus(s_server->pid()).peakResidentMiB;
    }
    static void TearDownTestSuite()
    {
        EXPECT_EQ(s_server->stop(), 0);
        delete s_server;
        delete s_data;
        s_server = nullptr;
        s_data = nullptr;
    }

    static double peakGrowthMiB() { return processStatus(s_server->pid()).peakResidentMiB - s_basePeakMiB; }

    static QTemporaryDir *s_data;
    static ServerProcess *s_server;
    static double s_basePeakMiB;
};

QTemporaryDir *LimitsBeforeBuffering::s_data = nullptr;
ServerProcess *LimitsBeforeBuffering::s_server = nullptr;
double LimitsBeforeBuffering::s_basePeakMiB = 0;

struct Oversized {
    const char *name;
    std::string head;  // what is sent first
    std::string piece; // then sent again and again, up to 256 MiB, until the server answers
    int status;
    const char *error;
};

void PrintTo(const Oversized &request, std::ostream *out)
{
    *out << request.name;
}

class OversizedRequest : public LimitsBeforeBuffering, public ::testing::WithParamInterface<Oversized> {};

TEST_P(OversizedRequest, IsAnsweredBeforeItIsReadWithinAMemoryBound)
{
    const Oversized &request = GetParam();
    RawConnection connection(s_server->port());
    ASSERT_TRUE(connection.send(request.head));
    const auto started = std::chrono::steady_clock::now();
    const std::size_t poured = connection.pour(request.piece, 256 * kMiB, 20s);
    const std::optional<RawResponse> answer = connection.readResponse(5s);
    const auto took = std::chrono::steady_clock::now() - started;

    ASSERT_TRUE(answer) << "no answer after " << poured / kMiB << " MiB";
    EXPECT_EQ(answer->status, request.status) << answer->head << answer->body;
    EXPECT_EQ(errorCode(*answer), request.error) << answer->body;
    // The server answered long before it would have read the lot, and kept none of it beyond its limits.
    EXPECT_LT(poured, 64 * kMiB);
    EXPECT_LT(took, 10s);
    EXPECT_LT(peakGrowthMiB(), kMemoryBudgetMiB);
}

const std::string kChunkedOtp = "POST /auth/v1/otp HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n";
const std::string kChunkedRewrite =
    "POST /functions/v1/rewrite HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n";
const std::string kChunkedTranscribe =
    "POST /functions/v1/transcribe HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n";

INSTANTIATE_TEST_SUITE_P(
    Requests, OversizedRequest,
    ::testing::Values(
        // 400 MiB went into memory before the missing key was noticed.
        Oversized{"chunkedBodyWithoutApiKey", kChunkedOtp + "\r\n", oneMiBChunk(), 401, "unauthorized"},
        Oversized{"chunkedBodyWithoutBearer", kChunkedRewrite + "\r\n", oneMiBChunk(), 401, "unauthorized"},
        // Chunks are counted against the limit like a declared length.
        Oversized{"chunkedRewriteBeyondItsFields", withBearer(kChunkedRewrite) + "\r\n", oneMiBChunk(), 413,
                  "payload_too_large"},
        Oversized{"chunkedRecordingBeyondItsLimit", withBearer(kChunkedTranscribe) + "\r\n", oneMiBChunk(), 400,
                  "audio_size_out_of_bounds"},
        Oversized{"authBodyBeyondItsLimit", withKey(kChunkedOtp) + "\r\n", oneMiBChunk(), 413, "request_too_large"},
        // A 39 MiB JSON array to the writing function took 4.7 s and 690 MiB.
        Oversized{"declaredRewriteBeyondItsFields",
                  withBearer("POST /functions/v1/rewrite HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                      "Content-Length: 40894464\r\n\r\n[",
                  std::string(kMiB, '1'), 413, "payload_too_large"},
        // A gzip body of zeros inflated to a gigabyte.
        Oversized{"compressedBody",
                  withKey("POST /auth/v1/otp HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                      "Content-Encoding: gzip\r\nContent-Length: 1048576\r\n\r\n",
                  std::string(64 * 1024, '\0'), 415, "unsupported_content_encoding"},
        Oversized{"unknownTransferCoding",
                  withKey("POST /auth/v1/otp HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                      "Transfer-Encoding: gzip, chunked\r\n\r\n",
                  oneMiBChunk(), 501, "unsupported_transfer_encoding"},
        // A 200 MiB request line cost 265 MiB.
        Oversized{"endlessRequestLine", "GET /", std::string(kMiB, 'a'), 414, "uri_too_long"},
        Oversized{"endlessHeaderLine", "GET / HTTP/1.1\r\nX-Long: ", std::string(kMiB, 'a'), 431, "headers_too_large"},
        Oversized{"endlessHeaders", "GET / HTTP/1.1\r\n", "X-A: b\r\n", 431, "headers_too_large"}),
    [](const auto &param) { return std::string(param.param.name); });

// curl's POST without -d: no body and no Content-Length, which RFC 9112 makes an empty body. It waited 5 s
// for a body that never came.
TEST_F(LimitsBeforeBuffering, APostWithoutABodyIsAnsweredAtOnce)
{
    const struct {
        std::string head;
        int status;
        const char *error;
    } cases[] = {
        {withBearer("POST /functions/v1/rewrite HTTP/1.1\r\nHost: 127.0.0.1\r\n"), 400, "invalid_json"},
        {withKey("POST /auth/v1/otp HTTP/1.1\r\nHost: 127.0.0.1\r\n"), 400, "invalid_request"},
    };
    for (const auto &c : cases) {
        RawConnection connection(s_server->port());
        ASSERT_TRUE(connection.send(c.head + "\r\n"));
        const std::optional<RawResponse> answer = connection.readResponse(1s);
        ASSERT_TRUE(answer) << "no answer within a second to\n" << c.head;
        EXPECT_EQ(answer->status, c.status) << c.head;
        EXPECT_EQ(errorCode(*answer), c.error) << answer->body;
    }
}

// curl asks before it uploads more than a megabyte: the go-ahead comes only when the request may go on, so a
// refused upload is never sent.
TEST_F(LimitsBeforeBuffering, ExpectContinueIsAnsweredOnlyForARequestThatMayGoOn)
{
    const std::string body = R"({"prompt":"ping","action":"proofread"})";
    const std::string rewrite = "POST /functions/v1/rewrite HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n";
    const struct {
        std::string head;
        int status;
    } cases[] = {
        {withBearer(rewrite) + "Content-Length: " + std::to_string(body.size()) + "\r\n", 100},
        {rewrite + "Authorization: Bearer wrong\r\nContent-Length: " + std::to_string(body.size()) + "\r\n", 401},
        {withBearer(rewrite) + "Content-Length: 40894464\r\n", 413},
    };
    for (const auto &c : cases) {
        RawConnection connection(s_server->port());
        ASSERT_TRUE(connection.send(c.head + "\r\n"));
        EXPECT_EQ(connection.readStatus(5s), c.status) << c.head;
        if (c.status != 100)
            continue;
        ASSERT_TRUE(connection.send(body));
        EXPECT_TRUE(connection.waitFor("fine", 5s)) << "no answer after the go-ahead";
    }
}

// A web page on another name that resolves to this machine (DNS rebinding) must not reach the server.
TEST_F(LimitsBeforeBuffering, AnswersOnlyForItsOwnHostNames)
{
    const std::string port = std::to_string(s_server->port());
    const struct {
        std::string hostLines;
        int status;
    } cases[] = {
        {"Host: 127.0.0.1:" + port + "\r\n", 200},
        {"Host: localhost:" + port + "\r\n", 200},
        {"Host: LOCALHOST.\r\n", 200},
        {"Host: [::1]:" + port + "\r\n", 200},
        {"Host: attacker.example:" + port + "\r\n", 421},
        {"Host: 127.0.0.1.attacker.example\r\n", 421},
        {"Host: 192.168.1.20\r\n", 421},
        {"", 400},
        {"Host: 127.0.0.1\r\nHost: attacker.example\r\n", 400},
    };
    for (const auto &c : cases) {
        RawConnection connection(s_server->port());
        const std::string body = R"({"prompt":"ping"})";
        ASSERT_TRUE(connection.send(withBearer("POST /functions/v1/rewrite HTTP/1.1\r\n" + c.hostLines) +
                                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
        const std::optional<RawResponse> answer = connection.readResponse();
        ASSERT_TRUE(answer) << c.hostLines;
        EXPECT_EQ(answer->status, c.status) << c.hostLines << answer->body;
    }
}

// The logged path was percent-decoded and written raw: %0A forged a line, %1B reached the terminal.
TEST(RequestLog, CarriesNoControlCharactersFromTheRequest)
{
    ServerProcess server(ServerProcess::Script{u"completed\n"_s});
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.send("GET /functions/v1/%0Aquillmere.server.http:%20forged%1B[2J\xc3\xa9 HTTP/1.1\r\n"
                                "Host: 127.0.0.1\r\nAuthorization: Bearer " +
                                std::string(kTestKey) + "\r\n\r\n"));
    const std::optional<RawResponse> answer = connection.readResponse();
    ASSERT_TRUE(answer);
    ASSERT_EQ(server.stop(), 0);

    const QString log = server.log();
    for (const QChar c : log)
        EXPECT_TRUE(c == u'\n' || (c.unicode() >= 0x20 && c.unicode() < 0x7F))
            << "character " << static_cast<int>(c.unicode());
    for (const QString &line : log.split(u'\n'))
        EXPECT_FALSE(line.startsWith(u"quillmere.server.http: forged"_s)) << line.toStdString();
}

} // namespace
} // namespace quillmere::testing
