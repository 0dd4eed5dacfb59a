/*
 * Sends JSON requests to the auth service through Qt's network manager and turns each reply into
 * an Outcome. That Outcome is the parsed JSON object on a 2xx status, or a ServiceError for a
 * timeout, a network failure, a refusal or an unreadable body. post and get build the request with
 * the apikey, optional bearer and manual redirects, then hand the reply to watch. watch ties the
 * reply to the caller's context and puts a ReplyDeadline on it. When the reply finishes, watch
 * reads the answer, logs the method, path and status, and calls done.
 */
#include "AuthHttp.h"

#include "AccountLogging.h"
#include "backend/ReplyDeadline.h"

#include "platform/Clock.h"
#include "text/Translation.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quillmere::account {

using namespace Qt::StringLiterals;

namespace {

// Builds a refused error from an error body. The code comes from "error", else from "error_code".
// The message is the first non-empty one of error_description, msg and message, else a generic
// text with the status. For example, a 400 whose body is only {"msg":"x"} gives message x and an
// empty code.
ServiceError refusal(int status, const QJsonObject &body)
{
    ServiceError error{ServiceError::Kind::refused, status, body.value("error"_L1).toString(), {}};
    if (error.code.isEmpty())
        error.code = body.value("error_code"_L1).toString();
    for (const auto key : {"error_description"_L1, "msg"_L1, "message"_L1}) {
        if (error.message.isEmpty())
            error.message = body.value(key).toString();
    }
    if (error.message.isEmpty())
        error.message = Quillmere::tr("The server answered with status %1.").arg(status);
    return error;
}

AuthHttp::Outcome readAnswer(QNetworkReply &reply, bool timedOut)
{
    // A fired deadline takes precedence over whatever the reply holds, and the error carries
    // status 0.
    if (timedOut)
        return ServiceError{ServiceError::Kind::timedOut, 0, {}, Quillmere::tr("The server didn't answer in time.")};
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP status no response arrived, so the reply's own error string becomes the
    // message.
    if (!status.isValid())
        return ServiceError{ServiceError::Kind::network, 0, {}, reply.errorString()};

    const QByteArray bytes = reply.readAll();
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    const bool isObject = parseError.error == QJsonParseError::NoError && document.isObject();
    const int code = status.toInt();
    // Any status outside 200 to 299 is a refusal; an unparsable or non-object body still yields
    // one, with the generic message.
    if (code < 200 || code > 299)
        return refusal(code, isObject ? document.object() : QJsonObject());
    if (isObject)
        return document.object();
    // A 2xx body that is empty or only whitespace counts as success with an empty object.
    if (bytes.trimmed().isEmpty())
        return QJsonObject();
    return ServiceError{
        ServiceError::Kind::invalidAnswer, code, {}, Quillmere::tr("The server's answer could not be read.")};
}

} // namespace

AuthHttp::AuthHttp(backend::APIConfig config, QNetworkAccessManager &network, platform::Clock &clock)
    : m_config(std::move(config)), m_network(network), m_clock(clock)
{
}

void AuthHttp::post(const QString &path, const QUrlQuery &query, const QJsonObject &body, const QString &bearer,
                    QObject *context, std::function<void(Outcome)> done)
{
    QUrl url = m_config.endpoint(path);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toLatin1());
    request.setRawHeader("apikey", m_config.publicKey().toUtf8());
    request.setRawHeader("Accept", "application/json");
    // Credentials must never follow a redirect to somewhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    watch(reply, u"POST"_s, path, context, std::move(done));
}

void AuthHttp::get(const QString &path, const QString &bearer, QObject *context, std::function<void(Outcome)> done)
{
    QNetworkRequest request(m_config.endpoint(path));
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toLatin1());
    request.setRawHeader("apikey", m_config.publicKey().toUtf8());
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    watch(m_network.get(request), u"GET"_s, path, context, std::move(done));
}

void AuthHttp::watch(QNetworkReply *reply, const QString &method, const QString &path, QObject *context,
                     std::function<void(Outcome)> done)
{
    // Deleting the context deletes the reply, which aborts it without calling back.
    reply->setParent(context);
    auto *deadline = new backend::ReplyDeadline(reply, m_clock, std::nullopt, requestTimeLimit);
    QObject::connect(
        reply, &QNetworkReply::finished, context, [reply, deadline, method, path, done = std::move(done)]() mutable {
            // deleteLater keeps the reply alive until the answer below has been read from it.
            reply->deleteLater();
            Outcome outcome = readAnswer(*reply, deadline->timedOut());
            if (const auto *error = std::get_if<ServiceError>(&outcome))
                qCInfo(lcAccount).noquote() << method << path << "failed:" << error->status << error->message;
            else
                qCDebug(lcAccount).noquote() << method << path << "ok";
            done(std::move(outcome));
        });
}

} // namespace quillmere::account
