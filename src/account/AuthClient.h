#pragma once

#include "AuthBackend.h"
#include "AuthHttp.h"
#include "SessionStorage.h"

#include "platform/Clock.h"

#include <QList>

#include <chrono>

class QNetworkAccessManager;

namespace quillmere::backend {
class APIConfig;
}

namespace quillmere::platform {
class Keychain;
}

namespace quillmere::account {

// Our client of the hosted backend's auth service (its REST interface). It keeps the session in
// one keychain item, restores it at start, renews it on the clock shortly before it expires, and
// reports every change through authStateChanged.
class AuthClient final : public AuthBackend {
    Q_OBJECT

public:
    // The session is renewed this long before its access token expires.
    static constexpr std::chrono::seconds renewalMargin{60};
    // A renewal that failed on the way is tried again after this, doubling up to the longest wait.
    static constexpr std::chrono::seconds firstRetryDelay{5};
    static constexpr std::chrono::seconds longestRetryDelay{300};

    AuthClient(const backend::APIConfig &config, QNetworkAccessManager &network, platform::Keychain &keychain,
               platform::Clock &clock, QObject *parent = nullptr);

    void start() override;
    void sendEmailCode(const QString &email, QObject *context, Completion done) override;
    void verifyEmailCode(const QString &email, const QString &code, QObject *context,
                         std::function<void(VerifyOutcome)> done) override;
    void signInWithIdToken(const QString &idToken, const QString &accessToken, QObject *context,
                           std::function<void(SessionOutcome)> done) override;
    void sessionFromUrl(const QUrl &url, QObject *context, std::function<void(SessionOutcome)> done) override;
    void signOut(QObject *context, Completion done) override;
    void currentSession(QObject *context, std::function<void(SessionOutcome)> done) override;

private:
    void restore(const std::optional<QByteArray> &stored);
    void whenRestored(std::function<void()> call);
    // The session from a sign-in or renewal answer, or why there is none.
    [[nodiscard]] SessionOutcome sessionFrom(const AuthHttp::Outcome &outcome) const;
    // Signs in with an answer that carries a session; returns it to `done` either way.
    void signInWith(const AuthHttp::Outcome &outcome, const std::function<void(SessionOutcome)> &done);
    void adopt(const AuthSession &session, AuthChangeEvent event);
    void endSession();
    [[nodiscard]] bool needsRenewal(const AuthSession &session) const;
    void scheduleRenewal(std::chrono::milliseconds delay);
    enum class Issued { justNow, earlier };
    void scheduleRenewalOf(const AuthSession &session, Issued issued);
    void renew();
    void answerRenewalWaiters(const std::optional<ServiceError> &renewalError);
    void revokeOnServer(const AuthSession &session, const Completion &done);

    AuthHttp m_http;
    SessionStorage m_storage;
    platform::Clock &m_clock;

    std::optional<AuthSession> m_session;
    bool m_started = false;
    bool m_restored = false;
    // Advances whenever the session is replaced, so that an answer for an older one is not applied.
    quint64 m_generation = 0;
    QList<std::function<void()>> m_untilRestored;

    bool m_renewing = false;
    QList<std::function<void(SessionOutcome)>> m_renewalWaiters;
    platform::TaskHandle m_renewalTask;
    std::chrono::seconds m_retryDelay = firstRetryDelay;
};

} // namespace quillmere::account
