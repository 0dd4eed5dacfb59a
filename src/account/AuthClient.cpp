/*
 * Implements AuthBackend against the hosted backend's auth endpoints. It uses AuthHttp for
 * requests, SessionStorage for the keychain copy and the Clock for timing. start reads the stored
 * session once, and calls that need the session wait for that read through whenRestored. Sign-ins,
 * renewals and sign-outs go through adopt or endSession: both bump m_generation so that answers
 * about a replaced session are ignored, save or remove the stored copy, and emit authStateChanged.
 * Renewal is timed before expiry, retried with a doubling delay on failure, and shared by every
 * currentSession caller waiting on it.
 */
#include "AuthClient.h"

#include "AccountLogging.h"
#include "CallbackUrl.h"
#include "Guarded.h"
#include "text/Translation.h"

#include <QJsonDocument>

#include <algorithm>

namespace quillmere::account {

using namespace Qt::StringLiterals;

namespace {

const QString kTokenPath = u"/auth/v1/token"_s;

QUrlQuery queryOf(const QString &key, const QString &value)
{
    QUrlQuery query;
    query.addQueryItem(key, value);
    return query;
}

ServiceError noSession()
{
    return {ServiceError::Kind::noSession, 0, {}, Quillmere::tr("Nobody is signed in.")};
}

ServiceError unreadableAnswer()
{
    return {ServiceError::Kind::invalidAnswer, 0, {}, Quillmere::tr("The server's answer could not be read.")};
}

// Codes typed with other digit sets ("١٢٣٤٥٦") are the same code; the service reads ASCII digits.
QString asciiDigits(const QString &code)
{
    QString ascii;
    for (const char32_t c : code.toUcs4()) {
        const int digit = QChar::digitValue(c);
        if (digit >= 0 && digit <= 9)
            ascii += QChar(u'0' + digit);
        else
            ascii += QString::fromUcs4(&c, 1);
    }
    return ascii;
}

// Reduces an HTTP outcome to its error, or nullopt when it holds an answer.
std::optional<ServiceError> errorOf(const AuthHttp::Outcome &outcome)
{
    if (const auto *error = std::get_if<ServiceError>(&outcome))
        return *error;
    return std::nullopt;
}

} // namespace

AuthClient::AuthClient(const backend::APIConfig &config, QNetworkAccessManager &network, platform::Keychain &keychain,
                       platform::Clock &clock, QObject *parent)
    : AuthBackend(parent), m_http(config, network, clock), m_storage(keychain), m_clock(clock)
{
    connect(&m_storage, &SessionStorage::notRemembered, this, &AuthBackend::sessionNotRemembered);
}

// ---- Start ---------------------------------------------------------------------------------

void AuthClient::start()
{
    // exchange sets the flag and returns its old value, so only the first call reads storage.
    if (std::exchange(m_started, true))
        return;
    m_storage.load([this](const std::optional<QByteArray> &stored) { restore(stored); });
}

void AuthClient::restore(const std::optional<QByteArray> &stored)
{
    std::optional<AuthSession> restored;
    if (stored) {
        // A stored value that is not valid JSON, or that AuthSession rejects, leaves restored
        // empty, and the user starts signed out.
        restored = AuthSession::fromJson(QJsonDocument::fromJson(*stored).object(), m_clock.now());
        if (!restored)
            qCWarning(lcAccount) << "the stored session is unreadable; nobody is signed in";
    }
    m_restored = true;
    // A sign-in that finished while the keychain was being read wins over the stored session.
    if (m_generation == 0)
        m_session = restored;
    Q_EMIT authStateChanged(AuthChangeEvent::initialSession, m_session);
    // Only a restored session is scheduled here, as Issued::earlier, so an expired one is renewed
    // at once. A sign-in that came first has already scheduled its own renewal.
    if (m_session && m_generation == 0)
        scheduleRenewalOf(*m_session, Issued::earlier);
    // The list is emptied before the calls run. Any call queued later finds m_restored set and
    // runs directly.
    for (const auto &call : std::exchange(m_untilRestored, {}))
        call();
}

void AuthClient::whenRestored(std::function<void()> call)
{
    if (m_restored)
        call();
    else
        m_untilRestored.append(std::move(call));
}

// ---- Signing in ----------------------------------------------------------------------------

void AuthClient::sendEmailCode(const QString &email, QObject *context, Completion done)
{
    // create_user makes the service create an account for an unknown address.
    const QJsonObject body{{"email"_L1, email}, {"create_user"_L1, true}};
    m_http.post(
        u"/auth/v1/otp"_s, {}, body, {}, this,
        [done = guarded(context, std::move(done))](const AuthHttp::Outcome &outcome) { done(errorOf(outcome)); });
}

void AuthClient::verifyEmailCode(const QString &email, const QString &code, QObject *context,
                                 std::function<void(VerifyOutcome)> done)
{
    // The code is sent in ASCII digits whatever digit set the user typed.
    const QJsonObject body{{"type"_L1, "email"_L1}, {"email"_L1, email}, {"token"_L1, asciiDigits(code)}};
    m_http.post(u"/auth/v1/verify"_s, {}, body, {}, this,
                [this, done = guarded(context, std::move(done))](const AuthHttp::Outcome &outcome) {
                    const auto *answer = std::get_if<QJsonObject>(&outcome);
                    if (!answer)
                        return done(std::get<ServiceError>(outcome));
                    // An answer with an access token is a full session, adopted like any sign-in.
                    // The visit passes the AuthSession or ServiceError on as the matching
                    // VerifyOutcome alternative.
                    if (answer->contains("access_token"_L1))
                        return signInWith(outcome, [done](const SessionOutcome &session) {
                            std::visit([&](const auto &value) { done(value); }, session);
                        });
                    // Confirmed, but no session: the user record alone, bare or wrapped.
                    const QJsonObject user =
                        answer->contains("user"_L1) ? answer->value("user"_L1).toObject() : *answer;
                    if (const std::optional<AuthUser> confirmed = AuthUser::fromJson(user))
                        return done(*confirmed);
                    done(unreadableAnswer());
                });
}

void AuthClient::signInWithIdToken(const QString &idToken, const QString &accessToken, QObject *context,
                                   std::function<void(SessionOutcome)> done)
{
    QJsonObject body{{"provider"_L1, "google"_L1}, {"id_token"_L1, idToken}};
    // The access token is optional; without it only the ID token is sent.
    if (!accessToken.isEmpty())
        body.insert("access_token"_L1, accessToken);
    m_http.post(kTokenPath, queryOf(u"grant_type"_s, u"id_token"_s), body, {}, this,
                [this, done = guarded(context, std::move(done))](const AuthHttp::Outcome &outcome) {
                    signInWith(outcome, done);
                });
}

void AuthClient::sessionFromUrl(const QUrl &url, QObject *context, std::function<void(SessionOutcome)> done)
{
    auto answer = guarded(context, std::move(done));
    const std::optional<CallbackUrl> callback = CallbackUrl::parse(url, m_clock.now());
    if (!callback) {
        qCInfo(lcAccount) << "a sign-in link without a usable session was refused";
        const ServiceError refused{
            ServiceError::Kind::invalidAnswer, 0, {}, Quillmere::tr("The sign-in link is not valid.")};
        // The refusal is answered through callSoon rather than directly, so even this case keeps
        // AuthBackend's rule of answering later.
        return callSoon(this, [answer, refused] { answer(refused); });
    }
    // The link is only believed once the service recognises its access token.
    m_http.get(u"/auth/v1/user"_s, callback->accessToken, this,
               [this, answer, callback = *callback](const AuthHttp::Outcome &outcome) {
                   if (const std::optional<ServiceError> error = errorOf(outcome))
                       return answer(*error);
                   const std::optional<AuthUser> user = AuthUser::fromJson(std::get<QJsonObject>(outcome));
                   if (!user)
                       return answer(unreadableAnswer());
                   // The token type is fixed to bearer, and the user comes from the service's
                   // answer rather than from the link.
                   const AuthSession session{callback.accessToken, u"bearer"_s,           callback.expiresIn,
                                             callback.expiresAt,   callback.refreshToken, *user};
                   adopt(session, AuthChangeEvent::signedIn);
                   answer(session);
               });
}

// Turns an HTTP outcome into a session. It passes HTTP errors through and reports an answer that
// AuthSession cannot read as unreadable.
AuthBackend::SessionOutcome AuthClient::sessionFrom(const AuthHttp::Outcome &outcome) const
{
    if (const std::optional<ServiceError> error = errorOf(outcome))
        return *error;
    if (std::optional<AuthSession> session = AuthSession::fromJson(std::get<QJsonObject>(outcome), m_clock.now()))
        return *session;
    return unreadableAnswer();
}

void AuthClient::signInWith(const AuthHttp::Outcome &outcome, const std::function<void(SessionOutcome)> &done)
{
    const SessionOutcome session = sessionFrom(outcome);
    if (const auto *signedIn = std::get_if<AuthSession>(&session))
        adopt(*signedIn, AuthChangeEvent::signedIn);
    done(session);
}

// ---- The session ---------------------------------------------------------------------------

void AuthClient::adopt(const AuthSession &session, AuthChangeEvent event)
{
    // Bumping the generation makes any renewal still under way ignore its answer.
    ++m_generation;
    m_session = session;
    // A new session starts renewal retries from the first delay again.
    m_retryDelay = firstRetryDelay;
    m_storage.save(QJsonDocument(session.toJson()).toJson(QJsonDocument::Compact));
    // Issued::justNow applies the half-life floor in scheduleRenewalOf, for tokens that live
    // shorter than the margin.
    scheduleRenewalOf(session, Issued::justNow);
    Q_EMIT authStateChanged(event, m_session);
}

void AuthClient::endSession()
{
    ++m_generation;
    m_session.reset();
    // Stops any pending renewal, since there is nothing left to renew.
    m_renewalTask.cancel();
    m_storage.remove();
    Q_EMIT authStateChanged(AuthChangeEvent::signedOut, std::nullopt);
}

void AuthClient::signOut(QObject *context, Completion done)
{
    whenRestored([this, done = guarded(context, std::move(done))] {
        // Nobody is signed in: the stored copy is still removed, and the sign-out is reported as a
        // success.
        if (!m_session) {
            m_storage.remove();
            return callSoon(this, [done] { done(std::nullopt); });
        }
        const AuthSession ended = *m_session;
        // Signed out here at once; telling the service may take a while or fail.
        endSession();
        revokeOnServer(ended, done);
    });
}

void AuthClient::revokeOnServer(const AuthSession &session, const Completion &done)
{
    auto logout = [this, done](const QString &accessToken) {
        m_http.post(u"/auth/v1/logout"_s, queryOf(u"scope"_s, u"global"_s), {}, accessToken, this,
                    [done](const AuthHttp::Outcome &outcome) { done(errorOf(outcome)); });
    };
    // A token still good beyond the renewal margin logs out directly. Otherwise a renewed token is
    // fetched only to log out with, and it is not adopted, since the user is already signed out
    // locally.
    if (m_clock.now().secsTo(session.expiresAt) > renewalMargin.count())
        return logout(session.accessToken);
    // An expired access token cannot end anything: renew it for the sign-out alone.
    m_http.post(kTokenPath, queryOf(u"grant_type"_s, u"refresh_token"_s), {{"refresh_token"_L1, session.refreshToken}},
                {}, this, [this, done, logout](const AuthHttp::Outcome &outcome) {
                    const SessionOutcome renewed = sessionFrom(outcome);
                    if (const auto *error = std::get_if<ServiceError>(&renewed))
                        return done(*error);
                    logout(std::get<AuthSession>(renewed).accessToken);
                });
}

void AuthClient::currentSession(QObject *context, std::function<void(SessionOutcome)> done)
{
    whenRestored([this, done = guarded(context, std::move(done))] {
        if (!m_session)
            return callSoon(this, [done] { done(noSession()); });
        // A session still good beyond the margin is answered as it is.
        if (!needsRenewal(*m_session))
            return callSoon(this, [done, session = *m_session] { done(session); });
        // The waiter joins any renewal already under way, since renew returns at once while
        // m_renewing is set, so one request serves every waiter.
        m_renewalWaiters.append(done);
        renew();
    });
}

// ---- Renewal -------------------------------------------------------------------------------

bool AuthClient::needsRenewal(const AuthSession &session) const
{
    // For example, with a 300 s margin, a token expiring in 300 s or less needs renewal.
    return m_clock.now().secsTo(session.expiresAt) <= renewalMargin.count();
}

void AuthClient::scheduleRenewal(std::chrono::milliseconds delay)
{
    m_renewalTask.cancel();
    m_renewalTask = m_clock.runAfter(delay, this, [this] { renew(); });
}

void AuthClient::scheduleRenewalOf(const AuthSession &session, Issued issued)
{
    const qint64 untilExpiry = m_clock.now().msecsTo(session.expiresAt);
    // For example, with a 300 s margin and a token expiring in 3600 s, renewal is due in 3300 s.
    // For a just-issued 120 s token, untilDue is -180 s; it is raised to half the lifetime, 60 s,
    // instead of renewing again at once.
    qint64 untilDue = untilExpiry - std::chrono::duration_cast<std::chrono::milliseconds>(renewalMargin).count();
    // A service that issues tokens shorter-lived than the margin must not be asked again at once, forever.
    if (issued == Issued::justNow)
        untilDue = std::max(untilDue, untilExpiry / 2);
    scheduleRenewal(std::chrono::milliseconds(std::max<qint64>(0, untilDue)));
}

void AuthClient::renew()
{
    // Only one renewal is in flight at a time. Without a session there is nothing to renew.
    if (m_renewing || !m_session)
        return;
    m_renewing = true;
    m_renewalTask.cancel();
    // Captures the generation to tell, once the answer arrives, whether the session was replaced
    // meanwhile.
    const quint64 generation = m_generation;
    m_http.post(
        kTokenPath, queryOf(u"grant_type"_s, u"refresh_token"_s), {{"refresh_token"_L1, m_session->refreshToken}}, {},
        this, [this, generation](const AuthHttp::Outcome &outcome) {
            m_renewing = false;
            // Signed out or in again meanwhile: this answer is about a session that is gone.
            if (generation != m_generation)
                return answerRenewalWaiters(std::nullopt);
            const SessionOutcome renewed = sessionFrom(outcome);
            if (const auto *session = std::get_if<AuthSession>(&renewed)) {
                adopt(*session, AuthChangeEvent::tokenRefreshed);
                return answerRenewalWaiters(std::nullopt);
            }
            const auto &error = std::get<ServiceError>(renewed);
            // A rejection by the service ends the session. Other failures keep it and retry: the
            // delays run first, 2×first, 4×first and so on, up to longestRetryDelay.
            if (error.isRejection()) {
                qCInfo(lcAccount) << "the service refused to renew the session; signed out";
                endSession();
            } else {
                qCInfo(lcAccount) << "renewing the session failed; trying again in" << m_retryDelay.count() << "s";
                scheduleRenewal(m_retryDelay);
                m_retryDelay = std::min(m_retryDelay * 2, longestRetryDelay);
            }
            answerRenewalWaiters(error);
        });
}

void AuthClient::answerRenewalWaiters(const std::optional<ServiceError> &renewalError)
{
    const QDateTime now = m_clock.now();
    // Each waiter gets the current session while it has not yet expired. After that it gets the
    // renewal error, or noSession when no session is left, as after endSession or a replaced
    // session's answer.
    for (const auto &waiter : std::exchange(m_renewalWaiters, {})) {
        // A session not renewed in time is still good until it expires.
        if (m_session && now < m_session->expiresAt)
            waiter(*m_session);
        else
            waiter(m_session && renewalError ? *renewalError : noSession());
    }
}

} // namespace quillmere::account
