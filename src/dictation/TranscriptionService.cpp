/*
 * Uploads one recording to the backend's transcription endpoint and turns the reply into a
 * transcript or a TranscriptionError. transcribe wraps the audio as base64 in a JSON object, waits
 * for the backend headers to be built, then send posts it under a ReplyDeadline. When the reply
 * finishes, transport failures and deadline expiry are logged and reported directly, while any
 * HTTP answer is logged if not 200 and handed to classify.
 */
#include "TranscriptionService.h"

#include "backend/APIConfig.h"
#include "backend/BackendHeaders.h"
#include "backend/ReplyDeadline.h"
#include "platform/SystemLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace quillmere::dictation {

namespace {

// The code the log line gives for our own time limit, in the network layer's terms.
constexpr int kTimeoutCode = QNetworkReply::TimeoutError;

// The first bytes of a body for the log, or "<no body>" when they are not text.
QString bodyForLog(const QByteArray &body)
{
    // Only the first 300 bytes are decoded; invalid UTF-8 in them sets the decoder's error flag,
    // so a binary body logs as "<no body>".
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body.first(std::min<qsizetype>(body.size(), 300)));
    return decoder.hasError() ? u"<no body>"_s : text;
}

} // namespace

TranscriptionService::TranscriptionService(const backend::APIConfig &config, const backend::BackendHeaders &headers,
                                           QNetworkAccessManager &network, platform::Clock &clock,
                                           platform::SystemLog &systemLog, QObject *parent)
    : QObject(parent), m_config(config), m_headers(headers), m_network(network), m_clock(clock), m_systemLog(systemLog)
{
}

void TranscriptionService::transcribe(const QByteArray &audio, QObject *context,
                                      std::function<void(const TranscriptionResult &)> done)
{
    const QUrl url = m_config.transcribeUrl();
    // A bad URL is reported as a failure through the clock with a zero delay and on context,
    // rather than by calling done inside transcribe.
    if (!url.isValid()) {
        m_clock.runAfter(std::chrono::milliseconds(0), context,
                         [done] { done(TranscriptionError(TranscriptionError::Kind::transcriptionFailed)); });
        return;
    }
    const QByteArray body =
        QJsonDocument(QJsonObject{{u"audio"_s, QString::fromLatin1(audio.toBase64())}}).toJson(QJsonDocument::Compact);
    // Headers are built asynchronously; the request is sent only from their callback, which holds
    // copies of the URL, body and done.
    m_headers.build(context, [this, url, body, context, done = std::move(done)](const backend::HeaderList &headers) {
        QNetworkRequest request(url);
        backend::BackendHeaders::apply(headers, request);
        send(body, request, context, done);
    });
}

void TranscriptionService::send(const QByteArray &body, const QNetworkRequest &request, QObject *context,
                                std::function<void(const TranscriptionResult &)> done)
{
    QNetworkReply *reply = m_network.post(request, body);
    // The deadline watches the reply with both limits: 90 s of silence or 150 s in all.
    auto *deadline = new backend::ReplyDeadline(reply, m_clock, requestTimeout, resourceTimeout);
    const qsizetype bytesSent = body.size();
    connect(reply, &QNetworkReply::finished, context, [this, reply, deadline, bytesSent, done = std::move(done)] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // When the deadline fired the result is timedOut and the log gives kTimeoutCode; otherwise
        // no HTTP status arrived, and the result is networkError carrying the reply's error text.
        if (!status.isValid() || deadline->timedOut()) {
            const bool timedOut = deadline->timedOut();
            const QString description = timedOut ? u"The request timed out."_s : reply->errorString();
            m_systemLog.write(
                u"Quillmere dictation: transcribe request failed (%1 bytes sent) — %2 [code %3]"_s.arg(bytesSent)
                    .arg(description)
                    .arg(timedOut ? kTimeoutCode : int(reply->error())));
            done(timedOut ? TranscriptionError(TranscriptionError::Kind::timedOut)
                          : TranscriptionError(TranscriptionError::Kind::networkError, description));
            return;
        }
        const QByteArray answer = reply->readAll();
        // Every HTTP status, errors included, goes to classify; only non-200 answers are logged.
        if (status.toInt() != 200)
            logRefusal(status.toInt(), answer);
        done(classify(status.toInt(), answer));
    });
    // The context going away ends the transfer too.
    connect(context, &QObject::destroyed, reply, [reply] {
        // Disconnecting first keeps the finished signal that abort emits from reaching done; then
        // the transfer is dropped.
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    });
}

void TranscriptionService::logRefusal(int status, const QByteArray &body)
{
    m_systemLog.write(u"Quillmere dictation: transcribe returned %1 — %2"_s.arg(status).arg(bodyForLog(body)));
}

TranscriptionResult TranscriptionService::classify(int status, const QByteArray &body)
{
    // A body that is not a JSON object gives an empty object, so a 200 reply with such a body
    // counts as noSpeech.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    using Kind = TranscriptionError::Kind;
    switch (status) {
    case 200: {
        // E.g. a result of "  " trims to empty and becomes noSpeech.
        const QString transcript = object.value(u"result"_s).toString().trimmed();
        if (transcript.isEmpty())
            return TranscriptionError(Kind::noSpeech);
        return transcript;
    }
    case 400:
        // Only the backend's size error marks a 400 as audioTooLong; any other 400 is a plain
        // failure.
        if (object.value(u"error"_s).toString() == "audio_size_out_of_bounds"_L1)
            return TranscriptionError(Kind::audioTooLong);
        return TranscriptionError(Kind::transcriptionFailed);
    case 422:
        return TranscriptionError(Kind::noSpeech);
    default:
        // 401, 403 and 429 included: the backend refused this request.
        return TranscriptionError(Kind::transcriptionFailed);
    }
}

} // namespace quillmere::dictation
