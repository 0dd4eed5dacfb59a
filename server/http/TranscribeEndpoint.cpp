/*
 * Answers a transcription request. The body is parsed on a worker, and the decoded audio goes to
 * the speech service, raced against a timer. Each outcome kind becomes its own status, error code
 * and message, or a compact {"result": text} body. Request errors are reported before the
 * missing-recogniser 503, so a bad body gets its own error even on a server without a recogniser.
 */
#include "TranscribeEndpoint.h"

#include "ServerLogging.h"
#include "net/WorkerPool.h"
#include "speech/Transcriber.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

net::HttpReply errorReply(int status, const char *code, std::string message)
{
    return net::errorReply({status, code, std::move(message)});
}

} // namespace

TranscribeEndpoint::TranscribeEndpoint(TranscriptionService *transcription, net::WorkerPool &workers,
                                       AudioLimits limits, std::chrono::milliseconds timeout)
    : m_transcription(transcription), m_workers(workers), m_limits(limits), m_timeout(timeout)
{
}

std::size_t TranscribeEndpoint::maxBodyBytes() const
{
    // Base64 of the largest recording, and the JSON around it.
    constexpr std::size_t kEnvelopeBytes = 4096;
    // Base64 rounds up to whole groups of 3 bytes, 4 characters each: a 10-byte limit gives (12 /
    // 3) * 4 = 16 characters, plus 4096 for the JSON, 4112 in all.
    return (m_limits.maxBytes + 2) / 3 * 4 + kEnvelopeBytes;
}

net::HttpReply TranscribeEndpoint::refuse(const net::RequestError &error) const
{
    // Only a 413 is replaced, by the error the audio limits give; every other refusal passes
    // through unchanged.
    return net::errorReply(error.status == 413 ? audioSizeOutOfBounds(m_limits) : error);
}

asio::awaitable<net::HttpReply> TranscribeEndpoint::handle(const net::HttpRequest &request)
{
    auto parsed = co_await m_workers.run([this, &request] { return parseTranscribeRequest(request.body, m_limits); });
    if (const auto *error = std::get_if<net::RequestError>(&parsed))
        co_return net::errorReply(*error);
    if (m_transcription == nullptr)
        co_return errorReply(503, "transcription_unavailable", "this server has no speech recogniser");

    using namespace asio::experimental::awaitable_operators;
    asio::steady_timer timeout(co_await asio::this_coro::executor, m_timeout);
    // The || operator finishes with whichever side completes first and cancels the other; the
    // timer's void completion shows as monostate at index 1.
    const std::variant<TranscriptionOutcome, std::monostate> finished =
        co_await (m_transcription->transcribe(std::move(std::get<std::string>(parsed))) ||
                  timeout.async_wait(asio::use_awaitable));
    if (finished.index() == 1) {
        qCWarning(lcServer) << "transcription gave no answer within" << m_timeout.count() << "ms";
        co_return errorReply(504, "transcription_timed_out", "the transcription took too long");
    }
    const TranscriptionOutcome &outcome = std::get<0>(finished);
    switch (outcome.kind) {
    case TranscriptionOutcome::Kind::text: {
        const QString text = QString::fromStdString(outcome.text).trimmed();
        // A text answer that is only whitespace counts as no speech, the same 422 that the
        // recogniser's own noSpeech kind gives.
        if (text.isEmpty())
            co_return errorReply(422, "no_speech", "no speech was found in the recording");
        co_return net::jsonReply(
            200, QJsonDocument(QJsonObject{{u"result"_s, text}}).toJson(QJsonDocument::Compact).toStdString());
    }
    case TranscriptionOutcome::Kind::noSpeech:
        co_return errorReply(422, "no_speech", outcome.message);
    case TranscriptionOutcome::Kind::undecodableAudio:
        co_return errorReply(400, "invalid_audio", outcome.message);
    case TranscriptionOutcome::Kind::failed:
        // Failures, and any kind the switch does not list, leave the switch and are logged and
        // answered with 502.
        break;
    }
    qCWarning(lcServer) << "transcription failed:" << outcome.message.c_str();
    co_return errorReply(502, "transcription_failed", outcome.message);
}

} // namespace quillmere::server
