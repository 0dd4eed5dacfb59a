/*
 * Drives the account side for tests over one shared keychain, clock and opener. launch builds a
 * fresh AccountRun, and the other helpers call into the current run's service, then spin the event
 * loop until its callback answers. signIn chains sendEmailCode and verifyEmailCode, reading the
 * code from the server's outbox between the two steps. storedSession and storeSession work on the
 * keychain item directly, so a test can stage or inspect what the next run restores. The helpers
 * that use run() need launch first, because run() dereferences the current run without a check.
 */
#include "AccountFixture.h"

#include "support/EventLoop.h"

#include <QJsonDocument>

namespace quillmere::testing {

using account::AuthResult;
using account::AuthSession;

namespace {
// Where the session lives between runs; written out here so that a renamed item shows up as a failure.
const QString kService = QStringLiteral("com.quillmereaikeyboard.shared.session");
const QString kAccount = QStringLiteral("session");
} // namespace

AccountFixture::AccountFixture() = default;

AccountRun &AccountFixture::launch(const std::optional<backend::APIConfig> &config)
{
    // Destroys the previous run before building the next one, so two runs never exist at once over
    // the same keychain and clock.
    m_run.reset();
    m_run = std::make_unique<AccountRun>(config ? *config : testConfig(server.url()), keychain, clock, opener);
    // EXPECT rather than ASSERT: the run is returned even when its first event never came, and the
    // test goes on with a recorded failure.
    EXPECT_TRUE(m_run->waitForStart());
    return *m_run;
}

std::optional<AuthResult> AccountFixture::sendEmailCode(const QString &email)
{
    return await<AuthResult>([&](QObject *context, auto done) { run().service.sendEmailCode(email, context, done); });
}

std::optional<AuthResult> AccountFixture::verifyEmailCode(const QString &email, const QString &code)
{
    return await<AuthResult>(
        [&](QObject *context, auto done) { run().service.verifyEmailCode(email, code, context, done); });
}

// Fails with a recorded message at whichever step goes wrong, and returns nullopt in both cases.
std::optional<AuthSession> AccountFixture::signIn(const QString &email)
{
    const std::optional<AuthResult> sent = sendEmailCode(email);
    // Any kind other than codeSent counts as failure, including answers that carry no failure
    // description.
    if (!sent || sent->kind() != AuthResult::Kind::codeSent) {
        ADD_FAILURE() << "no code was sent: "
                      << (sent && sent->failure() ? sent->failure()->description().toStdString() : "no answer");
        return std::nullopt;
    }
    // Takes the newest mail in the outbox, so this assumes no other sign-in mailed a code in
    // between; with no mail the code is empty and verification fails.
    const std::optional<AuthResult> verified = verifyEmailCode(email, server.latestCode());
    if (!verified || !verified->session()) {
        ADD_FAILURE() << "the code did not sign in: "
                      << (verified && verified->failure() ? verified->failure()->description().toStdString()
                                                          : "no answer");
        return std::nullopt;
    }
    return verified->session();
}

void AccountFixture::signOut()
{
    bool done = false;
    QObject context;
    // The callback is tied to the stack object context, so it cannot fire after signOut has
    // returned.
    run().service.signOut(&context, [&] { done = true; });
    // Checks only that the callback came, not what the sign-out achieved on the server.
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return done; }));
}

// nullopt means no answer came at all; a null QString means the service answered that there is no
// token.
std::optional<QString> AccountFixture::accessToken()
{
    return await<QString>([&](QObject *context, auto done) { run().service.accessToken(context, done); });
}

std::optional<AuthSession> AccountFixture::storedSession() const
{
    const std::optional<QByteArray> item = keychain.item(kService, kAccount);
    // With no item there is no session; an item that does not parse also ends as nullopt through
    // fromJson.
    if (!item)
        return std::nullopt;
    // Dated with the manual clock, so a record that carries only expires_in is read relative to
    // the test's time.
    return AuthSession::fromJson(QJsonDocument::fromJson(*item).object(), clock.now());
}

void AccountFixture::storeSession(const AuthSession &session)
{
    keychain.setItem(kService, kAccount, QJsonDocument(session.toJson()).toJson());
}

} // namespace quillmere::testing
