#include "TranscribeEndpoint.h"

#include "ClientLimiter.h"
#include "JsonReply.h"

#include "ServerLogging.h"
#include "transcribe/TranscriptionRunner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

TranscribeEndpoint::TranscribeEndpoint(TranscriptionRunner *runner, ClientLimiter &limiter, AudioLimits limits,
                                       std::chrono::milliseconds timeout)
    : m_runner(runner), m_limiter(limiter), m_limits(limits), m_timeout(timeout)
{
}

void TranscribeEndpoint::handle(const httplib::Request &request, httplib::Response &response)
{
    const std::shared_ptr<ClientLimiter::Slot> slot = m_limiter.tryAcquire(request.remote_addr);
    if (!slot)
        return replyError(response, {429, "too_many_requests", "too many open requests from this client"});

    auto parsed = parseTranscribeRequest(request.body, m_limits);
    if (const auto *error = std::get_if<RequestError>(&parsed))
        return replyError(response, *error);
    if (!m_runner)
        return replyError(response, {503, "transcription_unavailable", "this server has no speech recogniser"});

    const std::optional<TranscriptionOutcome> outcome =
        m_runner->run(std::move(std::get<std::string>(parsed)), m_timeout);
    if (!outcome) {
        qCWarning(lcServer) << "transcription gave no answer within" << m_timeout.count() << "ms";
        return replyError(response, {504, "transcription_timed_out", "the transcription took too long"});
    }
    switch (outcome->kind) {
    case TranscriptionOutcome::Kind::text: {
        const QString text = QString::fromStdString(outcome->text).trimmed();
        if (text.isEmpty())
            return replyError(response, {422, "no_speech", "no speech was found in the recording"});
        return replyJson(response, 200,
                         QJsonDocument(QJsonObject{{u"result"_s, text}}).toJson(QJsonDocument::Compact).toStdString());
    }
    case TranscriptionOutcome::Kind::noSpeech:
        return replyError(response, {422, "no_speech", outcome->message});
    case TranscriptionOutcome::Kind::undecodableAudio:
        return replyError(response, {400, "invalid_audio", outcome->message});
    case TranscriptionOutcome::Kind::failed:
        break;
    }
    qCWarning(lcServer) << "transcription failed:" << outcome->message.c_str();
    replyError(response, {502, "transcription_failed", outcome->message});
}

} // namespace quillmere::server
