#pragma once

#include "GoogleSignInError.h"
#include "LoopbackRedirectListener.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QNetworkAccessManager;

namespace quillmere::platform {
class Clock;
class UrlOpener;
} // namespace quillmere::platform

namespace quillmere::account {

struct GoogleSignInConfiguration {
    QString clientId;
    QString clientSecret; // sent only when Google issued one to this installed app
    QUrl authorizationUrl;
    QUrl tokenUrl;
};

// What a finished Google sign-in hands over.
struct GoogleSignInUser {
    std::optional<QString> idToken;
    QString accessToken;
};

// Google sign-in for an installed app (OAuth 2.0 with PKCE): the authorisation page opens in the
// user's browser, which comes back to a loopback listener with the code; the code is exchanged for
// the tokens. A redirect with the wrong state is refused and the sign-in waits on for the right
// one. The user declining, cancel(), a new sign-in or no answer within the time limit end it as
// cancelled (GoogleSignInError::cancelledCode); other problems as failed.
class GoogleSignInClient : public QObject {
    Q_OBJECT

public:
    using Outcome = std::variant<GoogleSignInUser, GoogleSignInError>;
    static constexpr std::chrono::minutes redirectTimeLimit{5};
    static constexpr std::chrono::seconds exchangeTimeLimit{30};

    GoogleSignInClient(platform::UrlOpener &urlOpener, QNetworkAccessManager &network, platform::Clock &clock,
                       QObject *parent = nullptr);
    ~GoogleSignInClient() override;

    void setConfiguration(GoogleSignInConfiguration configuration);
    [[nodiscard]] const GoogleSignInConfiguration &configuration() const { return m_configuration; }

    // Answers once, on the thread of `context`, unless it is gone by then.
    void signIn(QObject *context, std::function<void(Outcome)> done);
    // Ends the sign-in under way as cancelled.
    void cancel();
    [[nodiscard]] bool isSigningIn() const { return m_flow != nullptr; }

private:
    struct Flow;

    [[nodiscard]] bool isCurrent(quint64 flowId) const;
    LoopbackRedirectListener::Answer judge(quint64 flowId, const QUrlQuery &query);
    void exchange(quint64 flowId, const QString &code);
    void finish(Outcome outcome);

    platform::UrlOpener &m_urlOpener;
    QNetworkAccessManager &m_network;
    platform::Clock &m_clock;
    GoogleSignInConfiguration m_configuration;
    std::unique_ptr<Flow> m_flow;
    quint64 m_flowCount = 0;
};

} // namespace quillmere::account
