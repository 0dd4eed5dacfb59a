#pragma once

#include "AuthBackend.h"
#include "AuthResult.h"

#include "backend/APIConfig.h"
#include "backend/AccessTokenSource.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmere::platform {
class Clock;
}

namespace quillmere::account {

class GoogleSignInClient;

// The account side of the application: signs the user in (Google, or a code sent by e-mail, or a
// sign-in link), signs out, publishes the current backend session and lends its access token to
// backend requests. One per process, made in main and handed to whoever needs it.
//
// Every operation answers once, on the thread of `context`, and not at all when `context` is gone
// by then; nothing blocks.
class AuthService : public QObject, public backend::AccessTokenSource {
    Q_OBJECT
    Q_PROPERTY(
        std::optional<quillmere::account::AuthSession> currentSession READ currentSession NOTIFY currentSessionChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY currentSessionChanged)
    Q_PROPERTY(QString signedInEmail READ signedInEmail NOTIFY currentSessionChanged)

public:
    using Completion = std::function<void(const AuthResult &result)>;

    // A restored session is published only when it lasts at least this long.
    static constexpr std::chrono::seconds initialSessionMinimumLifetime{30};
    // accessToken gives up on the backend client after this.
    static constexpr std::chrono::seconds accessTokenTimeLimit{5};

    // Starts following the client's session events at once.
    AuthService(AuthBackend &client, GoogleSignInClient &google, const backend::APIConfig &config,
                platform::Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<AuthSession> &currentSession() const { return m_currentSession; }
    [[nodiscard]] bool isSignedIn() const { return m_currentSession.has_value(); }
    // The signed-in user's address; empty when signed out or the account has none.
    [[nodiscard]] QString signedInEmail() const;

    // signedIn, cancelled or failed (googleNotConfigured without showing anything when the
    // deployment has no Google client).
    void signInWithGoogle(QObject *context, Completion done);
    // codeSent with the trimmed address, or failed (invalidEmail before any request).
    void sendEmailCode(const QString &email, QObject *context, Completion done);
    // signedIn or failed (invalidOTPCode before any request when the code is not six numeric characters).
    void verifyEmailCode(const QString &email, const QString &code, QObject *context, Completion done);
    // signedIn, or failed(invalidCallbackURL) for any problem with the link.
    void handleAuthCallback(const QUrl &url, QObject *context, Completion done);
    // Ends the session everywhere; currentSession is empty afterwards even when the backend cannot
    // be reached. A failure is not reported.
    void signOut(QObject *context, std::function<void()> done);
    // The signed-in user's access token; null when nobody is signed in or the backend client does
    // not produce a session within accessTokenTimeLimit.
    void accessToken(QObject *context, std::function<void(const QString &token)> done) override;

Q_SIGNALS:
    void currentSessionChanged();
    // Once per run, when the session cannot be kept for the next run: a text for the user.
    void sessionNotRemembered(const QString &message);

private:
    void onAuthStateChanged(AuthChangeEvent event, const std::optional<AuthSession> &session);
    void setCurrentSession(const std::optional<AuthSession> &session);
    AuthResult finaliseSignIn(const AuthSession &session);

    AuthBackend &m_client;
    GoogleSignInClient &m_google;
    backend::APIConfig m_config;
    platform::Clock &m_clock;
    std::optional<AuthSession> m_currentSession;
    bool m_isFinalisingSignIn = false;
};

} // namespace quillmere::account
