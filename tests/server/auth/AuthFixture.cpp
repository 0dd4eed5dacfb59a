/*
 * This fixture runs the auth server for tests against a data directory under a temporary root, a
 * shared clock and one trusted proxy. start must come first: it stores the settings and builds the
 * server, and restart rebuilds the server from the same settings over the same directory.
 * requestCode posts a code request, compares the outbox before and after to find the single new
 * mail, keeps it, and extracts the six-digit code, which signIn then sends to verify. Inspection
 * helpers count rows through a read-only SQLite connection or search the raw database and WAL
 * bytes. The free functions parse JSON answers, build request bodies and pull codes and links out
 * of mails.
 */
#include "AuthFixture.h"

#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;

namespace fs = std::filesystem;

namespace {

// Every server the fixture builds trusts only this address as a proxy, and post poses as a client
// through X-Forwarded-For.
const std::vector<std::string> kTrustedProxies{"127.0.0.1"};

// The whole file is read as bytes. A file that cannot be opened, such as an absent WAL file,
// yields an empty string.
std::string readFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

AuthFixture::AuthFixture()
{
    EXPECT_TRUE(m_root.isValid());
}

// The limits are set high so that tests making many requests do not run into them by accident.
AuthSettings AuthFixture::baseSettings() const
{
    AuthSettings settings;
    settings.dataDir = dataDir();
    settings.apiKey = testApiKey;
    settings.codeRequestsPerAddress = {100, std::chrono::hours(1)};
    settings.codeRequestsPerClient = {1000, std::chrono::hours(1)};
    settings.verifyRequestsPerClient = {1000, std::chrono::hours(1)};
    // The answer comes when the mail is in the outbox.
    settings.codeAnswerTime = std::chrono::milliseconds(0);
    return settings;
}

fs::path AuthFixture::dataDir() const
{
    // Only the path is built here. Creating the directory is left to the server.
    return fs::path(m_root.path().toStdString()) / "auth-data";
}

void AuthFixture::start(const AuthSettings &settings)
{
    m_settings = settings;
    // emplace destroys any earlier server before building the new one, and the settings are kept
    // so that restart can reuse them.
    m_server.emplace(settings, m_clock, kTrustedProxies);
}

void AuthFixture::restart()
{
    // The old server is destroyed before the new one opens the same data directory, so the new one
    // starts from whatever the old one wrote there.
    m_server.reset();
    m_server.emplace(m_settings, m_clock, kTrustedProxies);
}

httplib::Result AuthFixture::post(const std::string &path, const std::string &body, bool withApiKey,
                                  const std::string &client)
{
    httplib::Headers headers;
    // With an empty client no forwarding header is sent, and the server sees the connection's own
    // address.
    if (!client.empty())
        headers.emplace("X-Forwarded-For", client);
    return m_server->client(withApiKey)->Post(path.c_str(), headers, body, "application/json");
}

httplib::Result AuthFixture::getUser(const std::string &accessToken)
{
    return m_server->client()->Get("/auth/v1/user", {{"Authorization", "Bearer " + accessToken}});
}

httplib::Result AuthFixture::refresh(const std::string &refreshToken)
{
    return post("/auth/v1/token?grant_type=refresh_token",
                QJsonDocument(QJsonObject{{QStringLiteral("refresh_token"), QString::fromStdString(refreshToken)}})
                    .toJson()
                    .toStdString());
}

std::string AuthFixture::requestCode(const std::string &email, const std::string &client)
{
    // Sets are ordered, which set_difference requires. If no mail arrives, m_lastMail is empty and
    // the returned code is empty too. If several arrive, the first path in order is used.
    const std::set<fs::path> before = outboxFiles();
    const auto answer = post("/auth/v1/otp", R"({"email":")" + email + R"(","create_user":true})", true, client);
    EXPECT_TRUE(answer && answer->status == 200) << (answer ? answer->body : httplib::to_string(answer.error()));
    std::vector<fs::path> arrived;
    const std::set<fs::path> after = outboxFiles();
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(arrived));
    EXPECT_EQ(arrived.size(), 1U);
    m_lastMail = arrived.empty() ? std::string() : readFile(arrived.front());
    return codeIn(m_lastMail);
}

QJsonObject AuthFixture::signIn(const std::string &email)
{
    const std::string code = requestCode(email);
    const auto answer = post("/auth/v1/verify", verifyBody(email, code));
    EXPECT_TRUE(answer && answer->status == 200) << (answer ? answer->body : httplib::to_string(answer.error()));
    return jsonOf(answer);
}

std::set<fs::path> AuthFixture::outboxFiles() const
{
    std::set<fs::path> files;
    // A missing outbox counts as empty; directory_iterator would throw on it.
    if (fs::is_directory(dataDir() / "outbox")) {
        for (const auto &entry : fs::directory_iterator(dataDir() / "outbox"))
            files.insert(entry.path());
    }
    return files;
}

std::vector<std::string> AuthFixture::outboxMessages() const
{
    std::vector<std::string> messages;
    for (const fs::path &file : outboxFiles())
        messages.push_back(readFile(file));
    return messages;
}

// The result is -1 if opening, preparing or stepping fails. A read-only open never creates the
// file. The handle is closed even after a failed open, and finalizing a null statement or closing
// a null handle does nothing.
long long AuthFixture::rowCount(const std::string &from) const
{
    sqlite3 *db = nullptr;
    long long count = -1;
    if (sqlite3_open_v2((dataDir() / "auth.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        // Fixed text from the tests themselves; the service binds every value it stores.
        const std::string sql = "SELECT count(*) FROM " + from;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

bool AuthFixture::databaseContains(const std::string &text) const
{
    // The WAL file is searched too, because recent writes can sit there before they reach the main
    // file.
    return readFile(dataDir() / "auth.sqlite3").find(text) != std::string::npos ||
           readFile(dataDir() / "auth.sqlite3-wal").find(text) != std::string::npos;
}

QJsonObject jsonOf(const httplib::Result &result)
{
    // A failed request and a body that is not a JSON object both give an empty object.
    if (!result)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
}

std::string str(const QJsonValue &value)
{
    // A value that is not a string gives an empty string.
    return value.toString().toStdString();
}

std::string verifyBody(const std::string &email, const std::string &code)
{
    // The values are spliced in without escaping, so the email and the code must contain no quotes
    // or backslashes.
    return R"({"type":"email","email":")" + email + R"(","token":")" + code + "\"}";
}

std::string wrongCode(const std::string &code)
{
    std::string wrong = code;
    // Only the first digit changes, wrapping 9 to 0: "123456" becomes "223456" and "912345"
    // becomes "012345". The code must not be empty.
    wrong[0] = code[0] == '9' ? '0' : static_cast<char>(code[0] + 1);
    return wrong;
}

std::string codeIn(const std::string &message)
{
    // The code is six digits standing alone on a line indented by four spaces, with CRLF endings
    // on both sides. No match gives an empty string.
    static const std::regex code(R"(\r\n    (\d{6})\r\n)");
    std::smatch match;
    return std::regex_search(message, match, code) ? match[1].str() : std::string();
}

std::string linkIn(const std::string &message)
{
    // The link must point at the loopback verify-link path, on any port, with a token of letters,
    // digits, "_" and "-", and end at a CRLF.
    static const std::regex link(R"((http://127\.0\.0\.1:\d+/auth/v1/verify-link\?token=[A-Za-z0-9_-]+)\r\n)");
    std::smatch match;
    return std::regex_search(message, match, link) ? match[1].str() : std::string();
}

::testing::AssertionResult isErrorAnswer(const httplib::Result &result, int status)
{
    if (!result)
        return ::testing::AssertionFailure() << "no answer: " << httplib::to_string(result.error());
    if (result->status != status)
        return ::testing::AssertionFailure()
               << "status " << result->status << " instead of " << status << ": " << result->body;
    // An error answer must carry both "error" and "error_description" as strings. Any other shape
    // is reported together with the raw body.
    const QJsonObject body = jsonOf(result);
    if (!body.value(QLatin1StringView("error")).isString() ||
        !body.value(QLatin1StringView("error_description")).isString())
        return ::testing::AssertionFailure() << "not the error form: " << result->body;
    return ::testing::AssertionSuccess();
}

} // namespace quillmere::testing
