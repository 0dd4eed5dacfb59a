#pragma once

#include "ManualClock.h"
#include "RunningAuthServer.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;

// A fresh data directory, a manual clock and, once started, the server, plus the steps most tests share.
class AuthFixture : public ::testing::Test {
protected:
    AuthFixture();

    // Limits high enough not to get in the way; mail into the outbox.
    [[nodiscard]] AuthSettings baseSettings() const;
    // The loopback address is a trusted proxy: a request may name its client in X-Forwarded-For.
    void start(const AuthSettings &settings);
    void start() { start(baseSettings()); }
    // A new service on the same data directory, as after a server restart.
    void restart();
    void stop() { m_server.reset(); }

    [[nodiscard]] RunningAuthServer &server() { return *m_server; }
    [[nodiscard]] ManualClock &clock() { return *m_clock; }
    [[nodiscard]] std::filesystem::path dataDir() const;

    // `client`, when given, is the client address the request comes from.
    httplib::Result post(const std::string &path, const std::string &body, bool withApiKey = true,
                         const std::string &client = {});
    httplib::Result getUser(const std::string &accessToken);
    httplib::Result refresh(const std::string &refreshToken);

    // Asks for a code and reads it from the one mail that arrived in the outbox for it.
    [[nodiscard]] std::string requestCode(const std::string &email, const std::string &client = {});
    // That mail.
    [[nodiscard]] const std::string &lastMail() const { return m_lastMail; }
    // The whole e-mail code flow: the session object the server answers.
    [[nodiscard]] QJsonObject signIn(const std::string &email);

    [[nodiscard]] std::set<std::filesystem::path> outboxFiles() const;
    [[nodiscard]] std::vector<std::string> outboxMessages() const;
    // Rows of a table, optionally narrowed ("sessions WHERE revoked_at IS NULL").
    [[nodiscard]] long long rowCount(const std::string &from) const;
    // Whether the text appears anywhere in the database files, write-ahead log included.
    [[nodiscard]] bool databaseContains(const std::string &text) const;

private:
    QTemporaryDir m_root;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    AuthSettings m_settings;
    std::optional<RunningAuthServer> m_server;
    std::string m_lastMail;
};

[[nodiscard]] QJsonObject jsonOf(const httplib::Result &result);
[[nodiscard]] std::string str(const QJsonValue &value);

// The body of a code check.
[[nodiscard]] std::string verifyBody(const std::string &email, const std::string &code);
// Any code but the right one, still six digits.
[[nodiscard]] std::string wrongCode(const std::string &code);

// The code and the sign-in link in a code e-mail.
[[nodiscard]] std::string codeIn(const std::string &message);
[[nodiscard]] std::string linkIn(const std::string &message);

// A refusal in the error form: the status, and a JSON object with "error" and "error_description".
::testing::AssertionResult isErrorAnswer(const httplib::Result &result, int status);

} // namespace quillmere::testing
