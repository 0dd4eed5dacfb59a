#pragma once

#include "AuthChangeEvent.h"
#include "AuthSession.h"
#include "ServiceError.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>
#include <variant>

namespace quillmere::account {

// The authentication part of the hosted backend's client, as the account service uses it. It owns
// the session between runs and its renewal, and reports every change of it.
//
// Every operation answers once, later, on the thread of `context`, and not at all when `context`
// is gone by then.
class AuthBackend : public QObject {
    Q_OBJECT

public:
    using SessionOutcome = std::variant<AuthSession, ServiceError>;
    // A verification may confirm the user without starting a session.
    using VerifyOutcome = std::variant<AuthSession, AuthUser, ServiceError>;
    using Completion = std::function<void(std::optional<ServiceError> error)>;

    using QObject::QObject;

    // Restores the stored session and reports it as the initialSession event. Connect to
    // authStateChanged first; later calls do nothing.
    virtual void start() = 0;

    // Sends a one-time code to the address, creating the account when it is unknown.
    virtual void sendEmailCode(const QString &email, QObject *context, Completion done) = 0;
    // Checks a one-time code of type "email".
    virtual void verifyEmailCode(const QString &email, const QString &code, QObject *context,
                                 std::function<void(VerifyOutcome)> done) = 0;
    // Signs in with a Google ID token (and the Google access token issued with it).
    virtual void signInWithIdToken(const QString &idToken, const QString &accessToken, QObject *context,
                                   std::function<void(SessionOutcome)> done) = 0;
    // Takes the session that a sign-in link handed to the application.
    virtual void sessionFromUrl(const QUrl &url, QObject *context, std::function<void(SessionOutcome)> done) = 0;
    // Ends every session of the user. The local session ends even when the backend cannot be told.
    virtual void signOut(QObject *context, Completion done) = 0;
    // A session that is good now, renewed first when it has expired or is about to; an error when
    // nobody is signed in or the renewal failed.
    virtual void currentSession(QObject *context, std::function<void(SessionOutcome)> done) = 0;

Q_SIGNALS:
    void authStateChanged(quillmere::account::AuthChangeEvent event,
                          const std::optional<quillmere::account::AuthSession> &session);
    // Said once per run, when the session cannot be kept for the next one: a text for the user.
    void sessionNotRemembered(const QString &message);
};

} // namespace quillmere::account
