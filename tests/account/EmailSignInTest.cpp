// The e-mail code sign-in against the real server, end to end: the code from the server's outbox
// signs in, the session is kept in the keychain, and the next run of the application starts with it.

#include "support/AccountFixture.h"
#include "support/AccountPrinters.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"

#include "support/QtPrinters.h"

#include <QSignalSpy>

using namespace quillmere;
using namespace quillmere::account;
using namespace quillmere::testing;
using namespace Qt::StringLiterals;

namespace {

using EmailSignIn = AccountFixture;

// The capture is created before either launch, so it collects messages from both runs.
TEST_F(EmailSignIn, ACodeFromTheEmailSignsInAndTheNextRunStartsSignedIn)
{
    LogCapture logs;
    AccountRun &first = launch();
    // On a first run with an empty keychain, exactly one event is expected: initialSession, with
    // no session.
    ASSERT_EQ(first.events.size(), 1);
    EXPECT_EQ(first.events[0].first, AuthChangeEvent::initialSession);
    EXPECT_FALSE(first.events[0].second);

    // Surrounding whitespace is trimmed from the answer's address but its case is kept. The
    // signed-in user's address is lowercased, as checked further down.
    const std::optional<AuthResult> sent = sendEmailCode(u"  Ada@Example.com\n"_s);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->kind(), AuthResult::Kind::codeSent);
    EXPECT_EQ(sent->email(), u"Ada@Example.com"_s);
    const QString code = server.latestCode();
    ASSERT_EQ(code.size(), 6);

    // Typed as the e-mail shows it, split in two.
    QSignalSpy changed(&first.service, &AuthService::currentSessionChanged);
    // A code "123456" is sent as "123 - 456", so the space and dash separators must be ignored.
    const std::optional<AuthResult> verified = verifyEmailCode(sent->email(), code.left(3) + u" - "_s + code.mid(3));
    ASSERT_TRUE(verified);
    ASSERT_EQ(verified->kind(), AuthResult::Kind::signedIn)
        << (verified->failure() ? verified->failure()->description().toStdString() : "");
    const AuthSession session = *verified->session();
    EXPECT_EQ(session.user.email, u"ada@example.com"_s);
    // The session must last more than 3000 seconds past the manual clock's current time.
    EXPECT_GT(session.expiresAt, clock.now().addSecs(3000));
    EXPECT_EQ(first.service.currentSession(), session);
    EXPECT_EQ(first.service.signedInEmail(), u"ada@example.com"_s);
    // At least one emission is required, because the signal may fire more than once per sign-in.
    EXPECT_GE(changed.count(), 1);
    ASSERT_EQ(first.events.size(), 2);
    EXPECT_EQ(first.events[1].first, AuthChangeEvent::signedIn);
    EXPECT_EQ(server.userStatus(session.accessToken), 200);
    EXPECT_EQ(accessToken(), session.accessToken);
    // The keychain write is polled for before the stored session is compared.
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return storedSession().has_value(); }));
    EXPECT_EQ(storedSession(), session);

    // The second launch reads the keychain the first run wrote. It must report that session as its
    // single initialSession event.
    AccountRun &second = launch();
    ASSERT_EQ(second.events.size(), 1);
    EXPECT_EQ(second.events[0].first, AuthChangeEvent::initialSession);
    EXPECT_EQ(second.events[0].second, session);
    EXPECT_EQ(second.service.currentSession(), session);
    EXPECT_EQ(accessToken(), session.accessToken);

    // Method and path only: no token and no code in anything logged.
    EXPECT_FALSE(logs.messages().isEmpty());
    // Every captured line is scanned for the access token, the refresh token and the code.
    for (const QString &message : logs.messages()) {
        EXPECT_FALSE(message.contains(session.accessToken)) << message.toStdString();
        EXPECT_FALSE(message.contains(session.refreshToken)) << message.toStdString();
        EXPECT_FALSE(message.contains(code)) << message.toStdString();
    }
}

TEST_F(EmailSignIn, AWrongCodeIsTheServersRefusalAndSignsNobodyIn)
{
    launch();
    ASSERT_TRUE(sendEmailCode(u"ada@example.com"_s));
    const QString code = server.latestCode();
    ASSERT_EQ(code.size(), 6);
    // The code plus one, wrapped to six digits, never equals the real code: "999999" becomes
    // "000000", and "012345" becomes "012346".
    const QString wrong = QString::number((code.toInt() + 1) % 1000000).rightJustified(6, u'0');
    const std::optional<AuthResult> verified = verifyEmailCode(u"ada@example.com"_s, wrong);
    ASSERT_TRUE(verified && verified->failure());
    const std::optional<ServiceError> error = verified->failure()->serviceError();
    ASSERT_TRUE(error);
    // 403 is the server's own status for the refusal. It is passed through as a service error
    // rather than mapped to an auth error.
    EXPECT_EQ(error->status, 403);
    EXPECT_FALSE(error->message.isEmpty());
    EXPECT_FALSE(run().service.currentSession());
    EXPECT_FALSE(storedSession());
}

TEST_F(EmailSignIn, ACodeTypedInAnotherDigitSetIsTheSameCode)
{
    launch();
    ASSERT_TRUE(sendEmailCode(u"ada@example.com"_s));
    QString arabicIndic;
    // 0x0660 is ARABIC-INDIC DIGIT ZERO, so the digit 3 becomes U+0663 and the code keeps its
    // value in another script.
    for (const QChar digit : server.latestCode())
        arabicIndic += QChar(0x0660 + digit.digitValue());
    const std::optional<AuthResult> verified = verifyEmailCode(u"ada@example.com"_s, arabicIndic);
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->kind(), AuthResult::Kind::signedIn);
}

// One keychain failure mode for the parameterised test, with the exact notice the user should see.
struct KeychainTrouble {
    const char *name;
    // The status applied to every keychain call, reads included.
    platform::Keychain::Status everything; // every call
    platform::Keychain::Status writes;     // writes only
    const char *notice;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const KeychainTrouble &trouble, std::ostream *os)
{
    *os << trouble.name;
}

class SessionWithoutKeychain : public AccountFixture, public ::testing::WithParamInterface<KeychainTrouble> {};

TEST_P(SessionWithoutKeychain, LastsForTheRunAndTheUserIsToldOnce)
{
    // Both statuses are set before launch, so the startup read already meets the failing keychain.
    keychain.setStatus(GetParam().everything);
    keychain.setWriteStatus(GetParam().writes);
    AccountRun &current = launch();
    QSignalSpy notices(&current.service, &AuthService::sessionNotRemembered);

    const std::optional<AuthSession> session = signIn(u"ada@example.com"_s);
    ASSERT_TRUE(session);
    EXPECT_EQ(current.service.currentSession(), session);
    EXPECT_EQ(accessToken(), session->accessToken);
    // The notice arrives asynchronously, so it is waited for before its text is checked.
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return notices.count() > 0; }));
    EXPECT_EQ(notices.at(0).at(0).toString(), QString::fromUtf8(GetParam().notice));

    // Signing in again in the same run tells nobody anything new.
    const std::optional<AuthSession> again = signIn(u"ada@example.com"_s);
    ASSERT_TRUE(again);
    EXPECT_EQ(current.service.currentSession(), again);
    // Any queued notice is delivered before counting, so a second notice could not slip past the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(notices.count(), 1);

    // The keychain is restored so that the read below and the next launch see what was actually
    // stored, which must be nothing.
    keychain.setStatus(platform::Keychain::Status::ok);
    keychain.setWriteStatus(platform::Keychain::Status::ok);
    EXPECT_FALSE(storedSession());
    EXPECT_FALSE(launch().service.currentSession());
}

// The prefix is empty and instances are named after the name field, for example NoKeyring.
INSTANTIATE_TEST_SUITE_P(
    , SessionWithoutKeychain,
    ::testing::Values(KeychainTrouble{"NoKeyring", platform::Keychain::Status::unavailable,
                                      platform::Keychain::Status::ok,
                                      "Your sign-in can't be remembered on this computer: no keyring is available. "
                                      "You'll need to sign in again next time."},
                      KeychainTrouble{"KeyringRefusesToStore", platform::Keychain::Status::ok,
                                      platform::Keychain::Status::failed,
                                      "Your sign-in can't be remembered on this computer: the keyring refused to "
                                      "store it. You'll need to sign in again next time."}),
    [](const ::testing::TestParamInfo<KeychainTrouble> &param) { return std::string(param.param.name); });

} // namespace
