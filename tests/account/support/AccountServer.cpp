/*
 * Starts the server process over a temporary data directory of its own and talks to it directly,
 * bypassing the client. latestCode reads the newest mail the server wrote to the outbox in that
 * directory. request makes one HTTP exchange and waits for it on the event loop. signInDirectly,
 * userStatus and refreshStatus are each built from request calls.
 */
#include "AccountServer.h"

#include "support/EventLoop.h"

#include <QDir>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace quillmere::testing {

using namespace Qt::StringLiterals;

AccountServer::AccountServer(const std::optional<Google> &google)
{
    // m_data is declared before m_process, so the directory exists before the server starts and is
    // removed only after the process is destroyed.
    QStringList arguments{u"--engine"_s, u"offline"_s, u"--data-dir"_s, m_data.path()};
    if (google)
        arguments << u"--google-client-ids"_s << google->clientId << u"--google-keys"_s << google->keysFile;
    m_process = std::make_unique<quillmere::testing::ServerProcess>(arguments);
}

QUrl AccountServer::url() const
{
    return QUrl(u"http://127.0.0.1:"_s + QString::number(port()));
}

QString AccountServer::latestCode() const
{
    // Mail files are named so that they sort in sending order.
    const QDir outbox(m_data.filePath(u"outbox"_s));
    // Sorted by name, which by the naming rule above puts the newest mail last.
    const QStringList mails = outbox.entryList({u"*.eml"_s}, QDir::Files, QDir::Name);
    if (mails.isEmpty())
        return {};
    QFile mail(outbox.filePath(mails.last()));
    if (!mail.open(QIODevice::ReadOnly))
        return {};
    // Six digits after the fixed phrase; when the mail does not match, captured(1) gives an empty
    // string.
    static const QRegularExpression code(u"sign in to Quillmere is:\\s+(\\d{6})"_s);
    return code.match(QString::fromUtf8(mail.readAll())).captured(1);
}

AccountServer::Answer AccountServer::request(const QByteArray &method, const QString &pathAndQuery,
                                             const QJsonObject &body, const QString &bearer)
{
    // A network manager local to this call, independent of any AccountRun's.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(url().toString() + pathAndQuery));
    request.setRawHeader("apikey", quillmere::testing::kTestKey);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    QNetworkReply *reply =
        network.sendCustomRequest(request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson());
    // A reply that has not finished is deleted, and the default Answer with status -1 is returned.
    if (!quillmere::testing::runUntil([reply] { return reply->isFinished(); })) {
        delete reply;
        return {};
    }
    // A reply with no HTTP status, such as a refused connection, gives 0 here because an empty
    // attribute converts to 0.
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  QJsonDocument::fromJson(reply->readAll()).object()};
    delete reply;
    return answer;
}

QJsonObject AccountServer::signInDirectly(const QString &email)
{
    // An empty object when the server does not accept the code request; otherwise the verify
    // answer's body, whatever its status.
    if (request("POST", u"/auth/v1/otp"_s, {{u"email"_s, email}}).status != 200)
        return {};
    return request("POST", u"/auth/v1/verify"_s,
                   {{u"type"_s, u"email"_s}, {u"email"_s, email}, {u"token"_s, latestCode()}})
        .body;
}

int AccountServer::userStatus(const QString &accessToken)
{
    // The token goes out as a Bearer header; an empty token sends no Authorization header at all.
    return request("GET", u"/auth/v1/user"_s, {}, accessToken).status;
}

int AccountServer::refreshStatus(const QString &refreshToken)
{
    // The refresh token goes in the body, with no bearer.
    return request("POST", u"/auth/v1/token?grant_type=refresh_token"_s, {{u"refresh_token"_s, refreshToken}}).status;
}

} // namespace quillmere::testing
