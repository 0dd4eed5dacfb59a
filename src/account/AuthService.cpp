/*
 * Sits between the UI and the backend client. Each sign-in step first checks its input locally and
 * answers a local refusal through callSoon rather than directly. Otherwise it forwards to the
 * AuthBackend and turns the backend's outcome into an AuthResult. The published session follows
 * the client's authStateChanged events, and finaliseSignIn also sets it straight from a successful
 * step. Answers go through guarded, bound to the caller's context, while the backend requests are
 * owned by this service.
 */
#include "AuthService.h"

#include "AccountLogging.h"
#include "GoogleSignInClient.h"
#include "Guarded.h"
#include "SignInInput.h"

#include "platform/Clock.h"

#include <memory>

namespace quillmere::account {

AuthService::AuthService(AuthBackend &client, GoogleSignInClient &google, const backend::APIConfig &config,
                         platform::Clock &clock, QObject *parent)
    : QObject(parent), m_client(client), m_google(google), m_config(config), m_clock(clock)
{
    connect(&m_client, &AuthBackend::authStateChanged, this, &AuthService::onAuthStateChanged);
    connect(&m_client, &AuthBackend::sessionNotRemembered, this, &AuthService::sessionNotRemembered);
    // The connections are made first, so any event that start emits is already received.
    m_client.start();
}

QString AuthService::signedInEmail() const
{
    return m_currentSession ? m_currentSession->user.email.value_or(QString()) : QString();
}

// ---- Following the backend -----------------------------------------------------------------

void AuthService::onAuthStateChanged(AuthChangeEvent event, const std::optional<AuthSession> &session)
{
    switch (event) {
    case AuthChangeEvent::initialSession: {
        // One that is about to expire counts as absent until its renewal is reported.
        const bool lastsLongEnough =
            session && m_clock.now().secsTo(session->expiresAt) >= initialSessionMinimumLifetime.count();
        setCurrentSession(lastsLongEnough ? session : std::nullopt);
        break;
    }
    case AuthChangeEvent::signedIn:
    case AuthChangeEvent::tokenRefreshed:
    case AuthChangeEvent::userUpdated:
        // Skipped only during finaliseSignIn's own setCurrentSession call, while the flag is
        // raised; at any other time these events replace the session.
        if (!m_isFinalisingSignIn)
            setCurrentSession(session);
        break;
    case AuthChangeEvent::signedOut:
        setCurrentSession(std::nullopt);
        break;
    // These events leave the published session as it is.
    case AuthChangeEvent::passwordRecovery:
    case AuthChangeEvent::userDeleted:
    case AuthChangeEvent::mfaChallengeVerified:
        break;
    }
}

void AuthService::setCurrentSession(const std::optional<AuthSession> &session)
{
    // An equal session emits nothing, so listeners see currentSessionChanged only on a real
    // change.
    if (m_currentSession == session)
        return;
    m_currentSession = session;
    Q_EMIT currentSessionChanged();
}

AuthResult AuthService::finaliseSignIn(const AuthSession &session)
{
    // The flag covers only this synchronous call and is cleared before the result is returned.
    m_isFinalisingSignIn = true;
    setCurrentSession(session);
    m_isFinalisingSignIn = false;
    return AuthResult::signedIn(session);
}

// ---- Signing in ----------------------------------------------------------------------------

void AuthService::signInWithGoogle(QObject *context, Completion done)
{
    auto answer = guarded(context, std::move(done));
    const QString clientId = m_config.googleClientId();
    // An empty client id means no Google client is configured; nothing is shown and the answer is
    // googleNotConfigured.
    if (clientId.isEmpty())
        return callSoon(this, [answer] { answer(AuthResult::failed(AuthError::googleNotConfigured)); });
    m_google.setConfiguration(
        {clientId, m_config.googleClientSecret(), m_config.googleAuthorizationUrl(), m_config.googleTokenUrl()});
    // Google answers with either an error, where a cancellation maps to cancelled, or a user whose
    // ID token is then exchanged with the backend for a session.
    m_google.signIn(this, [this, answer](const GoogleSignInClient::Outcome &outcome) {
        if (const auto *error = std::get_if<GoogleSignInError>(&outcome))
            return answer(error->isCancelled() ? AuthResult::cancelled() : AuthResult::failed(*error));
        const auto &user = std::get<GoogleSignInUser>(outcome);
        if (!user.idToken)
            return answer(AuthResult::failed(AuthError::googleNoIDToken));
        m_client.signInWithIdToken(*user.idToken, user.accessToken, this,
                                   [this, answer](const AuthBackend::SessionOutcome &signedIn) {
                                       // The backend's errors are never the Google client's cancellation.
                                       if (const auto *error = std::get_if<ServiceError>(&signedIn))
                                           return answer(AuthResult::failed(*error));
                                       answer(finaliseSignIn(std::get<AuthSession>(signedIn)));
                                   });
    });
}

void AuthService::sendEmailCode(const QString &email, QObject *context, Completion done)
{
    auto answer = guarded(context, std::move(done));
    const QString trimmed = email.trimmed();
    if (!isPlausibleEmail(trimmed))
        return callSoon(this, [answer] { answer(AuthResult::failed(AuthError::invalidEmail)); });
    // The same trimmed address is both sent and returned in codeSent.
    m_client.sendEmailCode(trimmed, this, [answer, trimmed](const std::optional<ServiceError> &error) {
        answer(error ? AuthResult::failed(*error) : AuthResult::codeSent(trimmed));
    });
}

void AuthService::verifyEmailCode(const QString &email, const QString &code, QObject *context, Completion done)
{
    auto answer = guarded(context, std::move(done));
    // cleanedCode yields nothing for a code it rejects, and such a code is refused without any
    // request.
    const std::optional<QString> cleaned = cleanedCode(code.trimmed());
    if (!cleaned)
        return callSoon(this, [answer] { answer(AuthResult::failed(AuthError::invalidOTPCode)); });
    m_client.verifyEmailCode(email.trimmed(), *cleaned, this,
                             [this, answer](const AuthBackend::VerifyOutcome &outcome) {
                                 if (const auto *session = std::get_if<AuthSession>(&outcome))
                                     return answer(finaliseSignIn(*session));
                                 if (const auto *error = std::get_if<ServiceError>(&outcome))
                                     return answer(AuthResult::failed(*error));
                                 // Confirmed without a session: no use to us.
                                 answer(AuthResult::failed(AuthError::invalidOTPCode));
                             });
}

void AuthService::handleAuthCallback(const QUrl &url, QObject *context, Completion done)
{
    m_client.sessionFromUrl(
        url, this, [this, answer = guarded(context, std::move(done))](const AuthBackend::SessionOutcome &outcome) {
            if (const auto *session = std::get_if<AuthSession>(&outcome))
                return answer(finaliseSignIn(*session));
            // Every backend failure, whatever its reason, is reported as invalidCallbackURL.
            answer(AuthResult::failed(AuthError::invalidCallbackURL));
        });
}

void AuthService::signOut(QObject *context, std::function<void()> done)
{
    m_client.signOut(this,
                     [this, answer = guarded(context, std::move(done))](const std::optional<ServiceError> &error) {
                         // A failed server revocation is only logged; the local session is cleared
                         // either way, and done receives no error.
                         if (error)
                             qCInfo(lcAccount) << "the backend could not be told about the sign-out; signed out here";
                         setCurrentSession(std::nullopt);
                         answer();
                     });
}

// ---- Access token --------------------------------------------------------------------------

void AuthService::accessToken(QObject *context, std::function<void(const QString &token)> done)
{
    // The first of the two answers wins: the client's session, or nothing when the time is up.
    struct Race {
        std::function<void(QString)> answer;
        platform::TaskHandle timeLimit;
        bool settled = false;
        void settle(const QString &token)
        {
            if (std::exchange(settled, true))
                return;
            timeLimit.cancel();
            answer(token);
        }
    };
    // The Race is shared by the timer and the client callback, so it outlives whichever fires
    // first; settled makes the later one a no-op.
    auto race = std::make_shared<Race>();
    race->answer = guarded(context, std::function<void(QString)>(std::move(done)));
    // For example, if the client has not answered 5 s after the call, the timer settles with an
    // empty token and the client's later answer is dropped.
    race->timeLimit = m_clock.runAfter(accessTokenTimeLimit, this, [race] { race->settle({}); });
    m_client.currentSession(this, [race](const AuthBackend::SessionOutcome &outcome) {
        const auto *session = std::get_if<AuthSession>(&outcome);
        // Any error outcome also settles with an empty token.
        race->settle(session ? session->accessToken : QString());
    });
}

} // namespace quillmere::account
