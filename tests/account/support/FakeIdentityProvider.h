#pragma once

#include "server/auth/BackgroundHttpServer.h"
#include "server/auth/TestSigningKey.h"

#include <QUrl>
#include <QUrlQuery>

#include <map>
#include <mutex>

namespace quillmere::testing {

// Google's side of an installed app's sign-in, on loopback: the authorisation endpoint sends the
// browser back to the app's redirect URI (with a code, or with the user's refusal), and the token
// endpoint trades a code for tokens only with the PKCE verifier that matches its challenge. The ID
// tokens are signed with a test key, whose JWKS the backend under test is given.
class FakeIdentityProvider {
public:
    enum class Decision {
        grant,               // code and state
        deny,                // error=access_denied
        grantWithoutIdToken, // tokens without an ID token
    };

    static inline const QString keyId = QStringLiteral("test-google-key");

    FakeIdentityProvider(QString clientId, QString email);

    [[nodiscard]] QUrl authorizationUrl() const;
    [[nodiscard]] QUrl tokenUrl() const;
    // The JWKS document with the signing key.
    [[nodiscard]] QByteArray keys() const;

    void setDecision(Decision decision);
    // The audience written into ID tokens (by default the client id).
    void setAudience(const QString &audience);

    // What the endpoints were sent, in order.
    [[nodiscard]] QList<QUrlQuery> authorizationRequests() const;
    [[nodiscard]] QList<QUrlQuery> tokenRequests() const;
    // Token requests whose code and verifier were good.
    [[nodiscard]] int tokensIssued() const;

private:
    void authorize(const httplib::Request &request, httplib::Response &response);
    void issueTokens(const httplib::Request &request, httplib::Response &response);

    const QString m_clientId;
    const QString m_email;
    quillmere::testing::TestSigningKey m_key;
    httplib::Server m_http;
    quillmere::testing::BackgroundHttpServer m_running;

    mutable std::mutex m_mutex;
    Decision m_decision = Decision::grant;
    QString m_audience;
    struct Grant {
        QString challenge;
        QString redirectUri;
    };
    std::map<QString, Grant> m_codes; // issued, not yet used
    int m_codesMade = 0;
    QList<QUrlQuery> m_authorizations;
    QList<QUrlQuery> m_tokenRequests;
    int m_tokensIssued = 0;
};

} // namespace quillmere::testing
