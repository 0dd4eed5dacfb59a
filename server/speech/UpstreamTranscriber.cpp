#include "UpstreamTranscriber.h"

#include "TranscriptionLogging.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <chrono>

namespace quillmere::server {
namespace {

TranscriptionOutcome failed(std::string message)
{
    return {TranscriptionOutcome::Kind::failed, {}, std::move(message)};
}

std::string statusMessage(int status)
{
    const auto code = " (HTTP " + std::to_string(status) + ")";
    switch (status) {
    case 401:
    case 403:
        return "the transcription provider refused the API key" + code;
    case 404:
        return "the transcription provider has no such endpoint or model" + code;
    case 413:
        return "the transcription provider refused the recording as too large" + code;
    case 429:
        return "the transcription provider is rate-limiting requests" + code;
    default:
        break;
    }
    if (status >= 500) {
        return "the transcription provider had an internal error" + code;
    }
    return "the transcription provider refused the request" + code;
}

} // namespace

UpstreamTranscriber::UpstreamTranscriber(UpstreamTranscriberConfig config) : m_config(std::move(config))
{
    const QUrl url(QString::fromStdString(m_config.baseUrl), QUrl::StrictMode);
    const auto scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        m_configError = "the transcription provider's base URL is not an http or https URL";
        qCWarning(lcTranscription, "%s", m_configError.c_str());
        return;
    }
    const auto host = url.host(QUrl::FullyEncoded).toStdString();
    const int port = url.port(scheme == u"https" ? 443 : 80);
    m_origin = scheme.toStdString() + "://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
               std::to_string(port);
    auto path = url.path(QUrl::FullyEncoded).toStdString();
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    m_path = path + "/audio/transcriptions";
}

TranscriptionOutcome UpstreamTranscriber::transcribe(const std::string &audio)
{
    if (!m_configError.empty()) {
        return failed(m_configError);
    }
    httplib::Client client(m_origin);
    const auto timeout = std::chrono::seconds(std::max(1, m_config.timeoutSeconds));
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    httplib::Headers headers;
    if (!m_config.apiKey.empty()) {
        headers.emplace("Authorization", "Bearer " + m_config.apiKey);
    }
    const httplib::MultipartFormDataItems fields{
        {"file", audio, "audio.m4a", "audio/mp4"},
        {"model", m_config.model, {}, {}},
    };

    const auto started = std::chrono::steady_clock::now();
    const auto result = client.Post(m_path, headers, fields);
    if (!result) {
        const auto error = result.error();
        qCWarning(lcTranscription, "transcription provider %s: %s", m_origin.c_str(),
                  httplib::to_string(error).c_str());
        const auto seconds = std::to_string(timeout.count());
        switch (error) {
        case httplib::Error::Connection:
            return failed("could not connect to the transcription provider at " + m_origin);
        case httplib::Error::ConnectionTimeout:
            return failed("the transcription provider at " + m_origin + " did not accept a connection within " +
                          seconds + " s");
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification:
            return failed("no secure connection to the transcription provider at " + m_origin +
                          " (TLS handshake or certificate check failed)");
        default:
            break;
        }
        // A read that times out and a dropped connection report the same error; the clock tells them apart.
        if (std::chrono::steady_clock::now() - started >= timeout) {
            return failed("the transcription provider did not answer within " + seconds + " s");
        }
        return failed("the connection to the transcription provider broke off");
    }

    if (result->status != 200) {
        qCWarning(lcTranscription, "transcription provider %s answered HTTP %d", m_origin.c_str(), result->status);
        return failed(statusMessage(result->status));
    }
    const auto answer = QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
    const auto text = answer.value(u"text");
    if (!text.isString()) {
        qCWarning(lcTranscription, "transcription provider %s answered without a transcript", m_origin.c_str());
        return failed("the transcription provider's answer holds no transcript");
    }
    auto transcript = text.toString().trimmed();
    if (transcript.isEmpty()) {
        return {TranscriptionOutcome::Kind::noSpeech, {}, "no speech was recognised"};
    }
    return {TranscriptionOutcome::Kind::text, transcript.toStdString(), {}};
}

std::unique_ptr<Transcriber> makeUpstreamTranscriber(const UpstreamTranscriberConfig &config)
{
    return std::make_unique<UpstreamTranscriber>(config);
}

} // namespace quillmere::server
