/*
 * Runs a loopback HTTP server with two routes. The authorisation GET checks the request, stores a
 * one-time code with its PKCE challenge and redirect URI, and answers with a 302 back to that URI.
 * The token POST accepts a code once, and only with the same client and redirect URI and a
 * verifier whose SHA-256 base64url digest equals the stored challenge. Both handlers run on the
 * server's threads and take m_mutex, as do the setters and getters the test calls, so decision,
 * audience, codes and logs are shared under that one lock.
 */
#include "FakeIdentityProvider.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::testing {

using namespace Qt::StringLiterals;
using quillmere::testing::base64Url;

namespace {

// Copies every decoded request parameter into a QUrlQuery so tests can inspect what each endpoint
// was sent; a repeated key gives repeated items.
QUrlQuery queryOf(const httplib::Request &request)
{
    QUrlQuery query;
    for (const auto &[key, value] : request.params)
        query.addQueryItem(QString::fromStdString(key), QString::fromStdString(value));
    return query;
}

QString param(const httplib::Request &request, const char *name)
{
    return QString::fromStdString(request.get_param_value(name));
}

void jsonAnswer(httplib::Response &response, int status, const QJsonObject &body)
{
    response.status = status;
    response.set_content(QJsonDocument(body).toJson().toStdString(), "application/json");
}

} // namespace

// Both routes are registered before m_running.start(), so no request can arrive at a server
// without handlers; the audience starts as the client id.
FakeIdentityProvider::FakeIdentityProvider(QString clientId, QString email)
    : m_clientId(std::move(clientId)), m_email(std::move(email)), m_running(m_http), m_audience(m_clientId)
{
    m_http.Get("/o/oauth2/v2/auth",
               [this](const httplib::Request &request, httplib::Response &response) { authorize(request, response); });
    m_http.Post("/token", [this](const httplib::Request &request, httplib::Response &response) {
        issueTokens(request, response);
    });
    m_running.start();
}

QUrl FakeIdentityProvider::authorizationUrl() const
{
    return QUrl(u"http://127.0.0.1:%1/o/oauth2/v2/auth"_s.arg(m_running.port()));
}

QUrl FakeIdentityProvider::tokenUrl() const
{
    return QUrl(u"http://127.0.0.1:%1/token"_s.arg(m_running.port()));
}

QByteArray FakeIdentityProvider::keys() const
{
    return quillmere::testing::jwksDocument(QJsonArray{m_key.jwk(keyId)});
}

void FakeIdentityProvider::setDecision(Decision decision)
{
    const std::lock_guard lock(m_mutex);
    m_decision = decision;
}

void FakeIdentityProvider::setAudience(const QString &audience)
{
    const std::lock_guard lock(m_mutex);
    m_audience = audience;
}

QList<QUrlQuery> FakeIdentityProvider::authorizationRequests() const
{
    const std::lock_guard lock(m_mutex);
    return m_authorizations;
}

QList<QUrlQuery> FakeIdentityProvider::tokenRequests() const
{
    const std::lock_guard lock(m_mutex);
    return m_tokenRequests;
}

int FakeIdentityProvider::tokensIssued() const
{
    const std::lock_guard lock(m_mutex);
    return m_tokensIssued;
}

void FakeIdentityProvider::authorize(const httplib::Request &request, httplib::Response &response)
{
    const std::lock_guard lock(m_mutex);
    m_authorizations.append(queryOf(request));
    const QString redirectUri = param(request, "redirect_uri");
    // Any mismatch gets a plain 400 and no redirect: wrong client, a response type other than
    // code, a method other than S256, an empty challenge, or a redirect URI not on loopback. The
    // request is still recorded above.
    if (param(request, "client_id") != m_clientId || param(request, "response_type") != "code"_L1 ||
        param(request, "code_challenge_method") != "S256"_L1 || param(request, "code_challenge").isEmpty() ||
        !redirectUri.startsWith("http://127.0.0.1:"_L1)) {
        response.status = 400;
        response.set_content("bad authorisation request", "text/plain");
        return;
    }
    QUrl back(redirectUri);
    QUrlQuery answer;
    // On deny the redirect carries error=access_denied and no code, so there is nothing to trade
    // later; state is echoed in both branches.
    if (m_decision == Decision::deny) {
        answer.addQueryItem(u"error"_s, u"access_denied"_s);
    } else {
        // Codes count up per provider: the first is "4/code-1", the next "4/code-2".
        const QString code = u"4/code-"_s + QString::number(++m_codesMade);
        m_codes[code] = {param(request, "code_challenge"), redirectUri};
        answer.addQueryItem(u"code"_s, code);
    }
    answer.addQueryItem(u"state"_s, param(request, "state"));
    back.setQuery(answer);
    response.status = 302;
    response.set_header("Location", back.toString(QUrl::FullyEncoded).toStdString());
}

void FakeIdentityProvider::issueTokens(const httplib::Request &request, httplib::Response &response)
{
    const std::lock_guard lock(m_mutex);
    m_tokenRequests.append(queryOf(request));
    const auto grant = m_codes.find(param(request, "code"));
    // The stored challenge must equal base64url(SHA-256(verifier)) without padding, so a verifier
    // that does not hash to it fails below even with a valid code.
    const QByteArray challenge =
        QCryptographicHash::hash(param(request, "code_verifier").toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // Any failed check gives a 400 invalid_grant JSON; an unknown or already used code fails
    // because it is absent from m_codes.
    if (param(request, "grant_type") != "authorization_code"_L1 || param(request, "client_id") != m_clientId ||
        grant == m_codes.end() || grant->second.redirectUri != param(request, "redirect_uri") ||
        grant->second.challenge != QString::fromLatin1(challenge))
        return jsonAnswer(response, 400,
                          {{u"error"_s, u"invalid_grant"_s}, {u"error_description"_s, u"Bad Request"_s}});
    // Erasing the grant makes each code single-use: a second exchange with the same code takes the
    // invalid_grant branch and does not raise m_tokensIssued.
    m_codes.erase(grant);
    ++m_tokensIssued;

    QJsonObject tokens{{u"access_token"_s, u"ya29.test-access-token"_s},
                       {u"token_type"_s, u"Bearer"_s},
                       {u"expires_in"_s, 3599},
                       {u"scope"_s, u"openid email profile"_s}};
    // Under grantWithoutIdToken the answer has only the access-token fields. Otherwise an RS256 ID
    // token signed with m_key under keyId is added, with aud from m_audience and valid for 3600
    // seconds from now.
    if (m_decision != Decision::grantWithoutIdToken) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QJsonObject claims{{u"iss"_s, u"https://accounts.google.com"_s},
                                 {u"aud"_s, m_audience},
                                 {u"sub"_s, u"110248495921238986420"_s},
                                 {u"email"_s, m_email},
                                 {u"email_verified"_s, true},
                                 {u"iat"_s, now},
                                 {u"exp"_s, now + 3600}};
        const QJsonObject header{{u"alg"_s, u"RS256"_s}, {u"kid"_s, keyId}, {u"typ"_s, u"JWT"_s}};
        tokens.insert(u"id_token"_s, QString::fromStdString(m_key.sign(header, claims)));
    }
    jsonAnswer(response, 200, tokens);
}

} // namespace quillmere::testing
