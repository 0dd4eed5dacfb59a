/*
 * Runs one Google sign-in at a time as a Flow owned by the client. signIn creates the PKCE values
 * and a loopback listener, opens the authorisation page and arms a time limit. judge checks each
 * browser redirect, exchange posts the code for tokens, and finish tears the flow down and
 * answers. Every deferred step carries the flow id and does nothing once isCurrent shows that flow
 * has ended. Every outcome passes through finish, which answers via callSoon, so done never runs
 * inside signIn or judge.
 */
#include "GoogleSignInClient.h"

#include "AccountLogging.h"
#include "AuthSession.h"
#include "Guarded.h"
#include "Pkce.h"

#include "platform/Clock.h"
#include "platform/UrlOpener.h"
#include "text/Translation.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace quillmere::account {

using namespace Qt::StringLiterals;

namespace {

GoogleSignInError failed(const QString &message)
{
    return {GoogleSignInError::failedCode, message};
}

GoogleSignInError cancelled()
{
    return {GoogleSignInError::cancelledCode, Quillmere::tr("Google sign-in was cancelled.")};
}

// Builds an x-www-form-urlencoded body: each key and value is percent-encoded, and pairs are
// joined by &. For example, {code, "a b"} gives code=a%20b.
QByteArray formBody(const QList<std::pair<QString, QString>> &fields)
{
    QByteArray body;
    for (const auto &[key, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// accepted tells the listener this redirect ended the flow, so it stops listening after answering.
// Refusals pass false, so the listener keeps waiting.
LoopbackRedirectListener::Answer closePage(const QString &title, bool accepted = true, int status = 200)
{
    return {status, title, Quillmere::tr("You can close this window and return to Quillmere."), accepted};
}

} // namespace

// State of the sign-in under way. id tells it apart from earlier flows whose timers, redirects and
// replies may still arrive. The QPointers turn null if the listener or reply is deleted first.
struct GoogleSignInClient::Flow {
    quint64 id = 0;
    std::function<void(Outcome)> done;
    Pkce pkce;
    QUrl redirectUri;
    QPointer<LoopbackRedirectListener> listener;
    platform::TaskHandle timeLimit;
    QPointer<QNetworkReply> exchange;
};

GoogleSignInClient::GoogleSignInClient(platform::UrlOpener &urlOpener, QNetworkAccessManager &network,
                                       platform::Clock &clock, QObject *parent)
    : QObject(parent), m_urlOpener(urlOpener), m_network(network), m_clock(clock)
{
}

GoogleSignInClient::~GoogleSignInClient() = default;

void GoogleSignInClient::setConfiguration(GoogleSignInConfiguration configuration)
{
    m_configuration = std::move(configuration);
}

bool GoogleSignInClient::isCurrent(quint64 flowId) const
{
    return m_flow && m_flow->id == flowId;
}

void GoogleSignInClient::signIn(QObject *context, std::function<void(Outcome)> done)
{
    // A new sign-in first ends the previous one as cancelled. finish moves the old flow out, so
    // its caller is answered before m_flow is replaced.
    if (m_flow)
        finish(cancelled());
    m_flow = std::make_unique<Flow>();
    // Ids start at 1 and only grow, so a stale id never matches a later flow.
    m_flow->id = ++m_flowCount;
    // done is wrapped so the answer is dropped if context is destroyed first.
    m_flow->done = guarded(context, std::move(done));
    const quint64 id = m_flow->id;

    // Even a setup problem is answered through finish, so the caller always hears back on a later
    // turn.
    if (m_configuration.clientId.isEmpty() || !m_configuration.authorizationUrl.isValid() ||
        !m_configuration.tokenUrl.isValid())
        return finish(failed(Quillmere::tr("Google sign-in isn't set up in this version of Quillmere.")));

    m_flow->pkce = Pkce::generate();
    // The judge captures the id, not the flow, so a redirect arriving after this flow ended is
    // refused by isCurrent.
    m_flow->listener =
        new LoopbackRedirectListener([this, id](const QUrlQuery &query) { return judge(id, query); }, this);
    if (!m_flow->listener->listen())
        return finish(failed(Quillmere::tr("Google sign-in couldn't start: no local port is available.")));
    // The port is known only after listen succeeds. The same URI must be sent again with the code
    // exchange.
    m_flow->redirectUri = m_flow->listener->redirectUri();

    QUrl authorization = m_configuration.authorizationUrl;
    QUrlQuery query(authorization);
    query.addQueryItem(u"response_type"_s, u"code"_s);
    query.addQueryItem(u"client_id"_s, m_configuration.clientId);
    query.addQueryItem(u"redirect_uri"_s, m_flow->redirectUri.toString());
    query.addQueryItem(u"scope"_s, u"openid email profile"_s);
    query.addQueryItem(u"state"_s, QString::fromLatin1(m_flow->pkce.state));
    query.addQueryItem(u"code_challenge"_s, QString::fromLatin1(m_flow->pkce.challenge));
    query.addQueryItem(u"code_challenge_method"_s, u"S256"_s);
    authorization.setQuery(query);

    // The timer re-checks the id because the flow it was armed for may already be over.
    m_flow->timeLimit = m_clock.runAfter(redirectTimeLimit, this, [this, id] {
        if (!isCurrent(id))
            return;
        qCInfo(lcAccount) << "Google sign-in: no answer from the browser in time";
        finish(cancelled());
    });
    qCInfo(lcAccount) << "Google sign-in: opening the authorisation page";
    // isCurrent is checked again because the flow may have ended while open ran.
    if (!m_urlOpener.open(authorization) && isCurrent(id))
        finish(failed(Quillmere::tr("Google sign-in couldn't open your web browser.")));
}

void GoogleSignInClient::cancel()
{
    if (m_flow)
        finish(cancelled());
}

LoopbackRedirectListener::Answer GoogleSignInClient::judge(quint64 flowId, const QUrlQuery &query)
{
    // A redirect for an ended flow gets a 400 page with accepted false.
    if (!isCurrent(flowId))
        return closePage(Quillmere::tr("This sign-in has ended."), false, 400);
    // Only the browser we sent knows the state: anything else is refused and the sign-in waits on.
    if (query.queryItemValue(u"state"_s, QUrl::FullyDecoded).toLatin1() != m_flow->pkce.state) {
        qCWarning(lcAccount) << "Google sign-in: a redirect with the wrong state was refused";
        return closePage(Quillmere::tr("This sign-in page doesn't belong to the sign-in Quillmere started."), false,
                         400);
    }
    // The listener is still answering the browser: finish on the next turn.
    const QString error = query.queryItemValue(u"error"_s, QUrl::FullyDecoded);
    // access_denied is the OAuth answer when the user declines, so it ends the flow as cancelled
    // rather than failed.
    if (error == "access_denied"_L1) {
        callSoon(this, [this, flowId] {
            if (isCurrent(flowId))
                finish(cancelled());
        });
        return closePage(Quillmere::tr("Sign-in cancelled."));
    }
    const QString code = query.queryItemValue(u"code"_s, QUrl::FullyDecoded);
    // Any other error, or a redirect without a code, fails the flow. The message prefers
    // error_description, then the error code, then "no code". For example, error=invalid_scope
    // alone gives "Google sign-in failed: invalid_scope".
    if (!error.isEmpty() || code.isEmpty()) {
        const QString description = query.queryItemValue(u"error_description"_s, QUrl::FullyDecoded);
        const QString message =
            Quillmere::tr("Google sign-in failed: %1")
                .arg(description.isEmpty() ? (error.isEmpty() ? Quillmere::tr("no code") : error) : description);
        callSoon(this, [this, flowId, message] {
            if (isCurrent(flowId))
                finish(failed(message));
        });
        // accepted is true despite the 400: the flow is over, so the listener stops.
        return closePage(Quillmere::tr("Sign-in failed."), true, 400);
    }
    // The exchange is deferred as well, and it re-checks the id itself.
    callSoon(this, [this, flowId, code] { exchange(flowId, code); });
    return closePage(Quillmere::tr("Signed in to Google."));
}

void GoogleSignInClient::exchange(quint64 flowId, const QString &code)
{
    if (!isCurrent(flowId))
        return;
    // code_verifier must hash to the challenge sent earlier, and redirect_uri must match the one
    // in the authorisation request.
    QList<std::pair<QString, QString>> fields{{u"grant_type"_s, u"authorization_code"_s},
                                              {u"code"_s, code},
                                              {u"client_id"_s, m_configuration.clientId},
                                              {u"code_verifier"_s, QString::fromLatin1(m_flow->pkce.verifier)},
                                              {u"redirect_uri"_s, m_flow->redirectUri.toString()}};
    if (!m_configuration.clientSecret.isEmpty())
        fields.append({u"client_secret"_s, m_configuration.clientSecret});
    QNetworkRequest request(m_configuration.tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    request.setRawHeader("Accept", "application/json");
    // Redirects are not followed, so a 3xx reaches the status check below and fails as non-200.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_network.post(request, formBody(fields));
    reply->setParent(this);
    m_flow->exchange = reply;
    // The five-minute redirect limit gives way to the thirty-second exchange limit, armed with the
    // reply as its context.
    m_flow->timeLimit.cancel();
    m_flow->timeLimit = m_clock.runAfter(exchangeTimeLimit, reply, [this, flowId] {
        if (isCurrent(flowId))
            finish(failed(Quillmere::tr("Google didn't answer in time.")));
    });

    connect(reply, &QNetworkReply::finished, this, [this, reply, flowId] {
        // deleteLater comes first so the reply is freed on every return path below.
        reply->deleteLater();
        if (!isCurrent(flowId))
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No HTTP status means no answer arrived, for example a network error, so Qt's error text
        // becomes the message.
        if (!status.isValid())
            return finish(failed(reply->errorString()));
        // A body that is not a JSON object reads as an empty object, so the lookups below simply
        // find nothing.
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        if (status.toInt() != 200) {
            const QString description = answer.value("error_description"_L1).toString();
            const QString why = description.isEmpty() ? answer.value("error"_L1).toString() : description;
            qCInfo(lcAccount) << "Google sign-in: the code exchange was refused with status" << status.toInt();
            return finish(failed(Quillmere::tr("Google sign-in failed: %1")
                                     .arg(why.isEmpty() ? Quillmere::tr("status %1").arg(status.toInt()) : why)));
        }
        GoogleSignInUser user;
        user.accessToken = answer.value("access_token"_L1).toString();
        if (!AuthSession::isUsableToken(user.accessToken))
            return finish(failed(Quillmere::tr("Google sign-in failed: no access token was issued.")));
        // id_token is optional, and an empty one is treated as absent.
        if (const QString idToken = answer.value("id_token"_L1).toString(); !idToken.isEmpty())
            user.idToken = idToken;
        qCInfo(lcAccount) << "Google sign-in: tokens received";
        finish(user);
    });
}

void GoogleSignInClient::finish(Outcome outcome)
{
    // Callers must make sure a flow exists. Moving it out first makes isCurrent false for any
    // callback fired during teardown, such as the reply's finished signal after abort.
    const std::unique_ptr<Flow> flow = std::move(m_flow);
    flow->timeLimit.cancel();
    if (flow->exchange)
        flow->exchange->abort();
    if (flow->listener) {
        // Lets the page already answered go out; nobody else gets through.
        flow->listener->close();
        flow->listener->deleteLater();
    }
    // done is copied into the deferred call because flow is destroyed on return. Using this as the
    // context drops the answer if the client goes first.
    callSoon(this, [done = flow->done, outcome = std::move(outcome)] { done(outcome); });
}

} // namespace quillmere::account
