#pragma once

#include "AccountRun.h"
#include "AccountServer.h"

#include "account/AuthResult.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryKeychain.h"
#include "platform/fake/RecordingUrlOpener.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillmere::testing {

// The real server, and runs of the application's account side against it on one in-memory
// keychain, with a manual clock that starts at the real time (the server's tokens carry real times).
class AccountFixture : public ::testing::Test {
protected:
    AccountFixture();

    // Ends the current run, if any, and starts a new one against `config` (by default the server).
    AccountRun &launch(const std::optional<backend::APIConfig> &config = std::nullopt);
    AccountRun &run() { return *m_run; }
    void endRun() { m_run.reset(); }

    std::optional<account::AuthResult> sendEmailCode(const QString &email);
    std::optional<account::AuthResult> verifyEmailCode(const QString &email, const QString &code);
    // The e-mail code flow through the service of the current run.
    std::optional<account::AuthSession> signIn(const QString &email);
    void signOut();
    // Null when the access token did not come.
    std::optional<QString> accessToken();

    // The keychain's session item, read as a session.
    [[nodiscard]] std::optional<account::AuthSession> storedSession() const;
    void storeSession(const account::AuthSession &session);

    AccountServer server;
    platform::ManualClock clock{QDateTime::currentDateTimeUtc()};
    platform::MemoryKeychain keychain;
    platform::RecordingUrlOpener opener;

private:
    std::unique_ptr<AccountRun> m_run;
};

} // namespace quillmere::testing
