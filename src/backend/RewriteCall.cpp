/*
 * Runs one streamed writing request over at most maxAttempts tries. begin() applies the headers
 * and starts an attempt. Each attempt posts the request, checks the status once it is known,
 * passes the body through the SSE line reader into handleLine, and ends in endAttempt. Network
 * errors are retried after a pause; any other outcome goes to finish(), which reports once and
 * schedules deletion. m_ended is checked after every callback, because a callback may cancel the
 * call.
 */
#include "RewriteCall.h"

#include "BackendLogging.h"
#include "DualTranslation.h"
#include "ReplyDeadline.h"
#include "StreamEvent.h"
#include "text/Translation.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace quillmere::backend {

RewriteCall::RewriteCall(QNetworkAccessManager &network, platform::Clock &clock, QNetworkRequest request,
                         QByteArray body, std::chrono::seconds timeout, bool bilingual, Callbacks callbacks,
                         QObject *parent)
    : QObject(parent), m_network(network), m_clock(clock), m_request(std::move(request)), m_body(std::move(body)),
      m_bilingual(bilingual), m_callbacks(std::move(callbacks)), m_timeout(timeout)
{
    // A destroyed context cancels the whole call, so no callback outlives its receiver.
    if (m_callbacks.context)
        connect(m_callbacks.context, &QObject::destroyed, this, &RewriteCall::cancel);
}

RewriteCall::~RewriteCall()
{
    dropReply();
}

void RewriteCall::begin(const HeaderList &headers)
{
    BackendHeaders::apply(headers, m_request);
    startAttempt();
}

void RewriteCall::cancel()
{
    // Does nothing after finish() or a first cancel, so the call is never scheduled for deletion
    // twice.
    if (m_ended)
        return;
    m_ended = true;
    m_retryTask.cancel();
    dropReply();
    deleteLater();
}

void RewriteCall::startAttempt()
{
    ++m_attempt;
    // Each attempt starts with an empty reader, text and status, so pieces from a failed try never
    // join the answer.
    m_reader = SseLineReader();
    m_accumulated.clear();
    m_statusChecked = false;
    m_streamError.reset();
    qCDebug(lcBackend).noquote() << "POST" << m_request.url().path() << "attempt" << m_attempt;
    m_reply = m_network.post(m_request, m_body);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &RewriteCall::checkStatus);
    connect(m_reply, &QNetworkReply::readyRead, this, &RewriteCall::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &RewriteCall::replyFinished);
    m_deadline = new ReplyDeadline(m_reply, m_clock, m_timeout, AIService::attemptTimeLimit);
}

// A status other than 200 ends the attempt without reading the body.
void RewriteCall::checkStatus()
{
    // Checked once per attempt; the status may still be unknown at the first metaDataChanged, and
    // a later signal then tries again.
    if (m_statusChecked || m_reply == nullptr)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    m_statusChecked = true;
    if (status.toInt() != 200) {
        letReplyFinish();
        // Not a network error, so it is not retried; a 503, for example, ends the call with
        // 'Server error (503)'.
        endAttempt(AIServiceError::serverError(u"Server error ("_s + QString::number(status.toInt()) + u')'));
    }
}

void RewriteCall::readAvailable()
{
    checkStatus();
    if (m_reply == nullptr || m_ended)
        return;
    const QByteArray chunk = m_reply->readAll();
    // The QPointer and m_ended checks catch a call that was cancelled or deleted from inside
    // onDelta.
    const QPointer<RewriteCall> self(this);
    const bool goOn = m_reader.feed(chunk, [this](QByteArrayView line) { return handleLine(line); });
    if (!self || m_ended)
        return;
    if (!goOn) {
        // A line too long for the reader becomes an invalid response; otherwise m_streamError is
        // empty on completion or holds the stream's reported error.
        if (m_reader.overflowed())
            m_streamError = AIServiceError::invalidResponse();
        endAttempt(m_streamError);
    }
}

// False stops reading: the stream completed, failed, or the caller cancelled meanwhile.
bool RewriteCall::handleLine(QByteArrayView line)
{
    const StreamEvent event = parseStreamEvent(line);
    switch (event.kind) {
    case StreamEvent::Kind::ignored:
        return true;
    case StreamEvent::Kind::error:
        m_streamError = AIServiceError::serverError(event.text, event.code);
        return false;
    case StreamEvent::Kind::completed:
        return false;
    case StreamEvent::Kind::delta: {
        m_accumulated += event.text;
        const QPointer<RewriteCall> self(this);
        if (m_callbacks.context && m_callbacks.onDelta)
            m_callbacks.onDelta(event.text);
        return self && !m_ended;
    }
    }
    return true;
}

void RewriteCall::replyFinished()
{
    if (m_reply == nullptr || m_ended)
        return;
    checkStatus();
    if (m_reply == nullptr || m_ended)
        return;
    // Checked before the reply's own error, which after a deadline abort would only report a
    // cancellation.
    if (m_deadline->timedOut()) {
        endAttempt(AIServiceError::networkError(Quillmere::tr("The request timed out."), true));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        endAttempt(AIServiceError::networkError(m_reply->errorString()));
        return;
    }
    // The reply ended without ever giving an HTTP status, so there is no answer to read.
    if (!m_statusChecked) {
        endAttempt(AIServiceError::invalidResponse());
        return;
    }
    // Bytes that came with the end, then a last line without a break.
    readAvailable();
    if (m_ended || m_reply == nullptr)
        return;
    const QPointer<RewriteCall> self(this);
    m_reader.finish([this](QByteArrayView line) { return handleLine(line); });
    // A stream that ends without a completed event still ends the attempt with the text gathered
    // so far.
    if (self && !m_ended)
        endAttempt(m_streamError);
}

void RewriteCall::endAttempt(const std::optional<AIServiceError> &error)
{
    dropReply();
    if (!error) {
        const QString text = m_accumulated.trimmed();
        if (text.isEmpty())
            finish(AIServiceError::noSuggestions());
        else
            finish(m_bilingual ? formatDualTranslation(text) : text);
        return;
    }
    // Example: attempt 1 fails on the network and waits retryPauses[0], 1 s; attempt 2 waits 2 s;
    // a failure on attempt 3 is final.
    if (error->kind() == AIServiceError::Kind::networkError && m_attempt < AIService::maxAttempts) {
        qCInfo(lcBackend).noquote() << "attempt" << m_attempt << "failed:" << error->description();
        m_retryTask = m_clock.runAfter(AIService::retryPauses[m_attempt - 1], this, [this] {
            const QPointer<RewriteCall> self(this);
            if (m_callbacks.context && m_callbacks.onRetry)
                m_callbacks.onRetry();
            if (self && !m_ended)
                startAttempt();
        });
        return;
    }
    finish(*error);
}

void RewriteCall::finish(const RewriteResult &result)
{
    // Set before the callback, so a cancel from inside onFinished returns at once and does not
    // schedule a second deletion.
    m_ended = true;
    if (m_callbacks.context && m_callbacks.onFinished)
        m_callbacks.onFinished(result);
    deleteLater();
}

// Qt reports a failed status itself as the reply ends; aborting before that would make it report
// twice. The body is left unread, and a reply that will not end is cut off after the usual wait.
void RewriteCall::letReplyFinish()
{
    m_deadline->stop();
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    reply->disconnect(this);
    // A new deadline with no idle limit and m_timeout as its total bounds how long the abandoned
    // reply may linger.
    new ReplyDeadline(reply, m_clock, std::nullopt, m_timeout);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void RewriteCall::dropReply()
{
    if (m_reply == nullptr)
        return;
    m_deadline->stop();
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    reply->disconnect(this);
    // Not from inside the reply's own signal: Qt's reply would report its end twice.
    QTimer::singleShot(0, reply, [reply] {
        reply->abort();
        reply->deleteLater();
    });
}

} // namespace quillmere::backend
