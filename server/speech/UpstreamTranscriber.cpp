/*
 * Sends a recording to an HTTP transcription endpoint through libcurl and turns the reply into a
 * TranscriptionOutcome. The constructor checks the configured base URL once, keeping scheme, host
 * and port as the origin and the path with /audio/transcriptions appended. A bad URL is kept in
 * m_configError, and every later call answers failed with it. transcribe builds a multipart form
 * from the audio and the model, awaits the transfer on the shared CurlMulti, and maps curl errors,
 * HTTP statuses and the JSON "text" field to failed, noSpeech or text outcomes.
 */
#include "UpstreamTranscriber.h"

#include "TranscriptionLogging.h"

#include "net/Curl.h"
#include "net/CurlMulti.h"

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

// Gives a reason for the user with the status appended. For example, 503 matches no case in the
// switch and reaches the >= 500 branch, giving "...had an internal error (HTTP 503)"; a 400 gets
// the generic refusal.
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

// Caps the collected reply at 1 MiB. A longer answer stops the transfer, and curl then reports a
// write error, which transcribe maps to the broke-off message.
constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

// libcurl write callback that appends each chunk to the std::string given as CURLOPT_WRITEDATA.
// Returning fewer bytes than offered makes curl abort, so once a chunk would push the total past
// the cap, nothing more is kept.
std::size_t collect(char *data, std::size_t size, std::size_t count, void *context)
{
    auto &answer = *static_cast<std::string *>(context);
    const std::size_t length = size * count;
    if (answer.size() + length > kMaxAnswerBytes)
        return 0; // ends the transfer
    answer.append(data, length);
    return length;
}

} // namespace

UpstreamTranscriber::UpstreamTranscriber(UpstreamTranscriberConfig config, net::CurlMulti &curl)
    : m_config(std::move(config)), m_curl(curl)
{
    // StrictMode makes a malformed URL invalid, so it is refused below rather than quietly
    // repaired.
    const QUrl url(QString::fromStdString(m_config.baseUrl), QUrl::StrictMode);
    const auto scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        m_configError = "the transcription provider's base URL is not an http or https URL";
        qCWarning(lcTranscription, "%s", m_configError.c_str());
        return;
    }
    const auto host = url.host(QUrl::FullyEncoded).toStdString();
    const int port = url.port(scheme == u"https" ? 443 : 80);
    // Only scheme, host and port go into the origin, so user info, query and fragment of the base
    // URL are dropped from both the request URL and the log lines. A host that contains colons
    // (IPv6) is put in brackets.
    m_origin = scheme.toStdString() + "://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
               std::to_string(port);
    auto path = url.path(QUrl::FullyEncoded).toStdString();
    // Trailing slashes are removed, so a base path of /v1/ gives /v1/audio/transcriptions without
    // a doubled slash.
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    m_path = path + "/audio/transcriptions";
}

asio::awaitable<TranscriptionOutcome> UpstreamTranscriber::transcribe(std::string audio)
{
    if (!m_configError.empty()) {
        co_return failed(m_configError);
    }
    const net::CurlEasy curl = net::newCurlEasy();
    // A configured timeout below 1 is raised to 1 second, so none of the three curl options below
    // gets zero or a negative value.
    const auto timeout = std::chrono::seconds(std::max(1, m_config.timeoutSeconds));
    const std::string url = m_origin + m_path;
    curl_mime *form = curl_mime_init(curl.get());
    // Frees the form when this coroutine frame ends, which comes after the transfer that reads it.
    const std::unique_ptr<curl_mime, decltype(&curl_mime_free)> formOwner(form, &curl_mime_free);
    curl_mimepart *file = curl_mime_addpart(form);
    curl_mime_name(file, "file");
    // The recording goes as the file part "file", labelled audio.m4a with type audio/mp4.
    curl_mime_data(file, audio.data(), audio.size());
    curl_mime_filename(file, "audio.m4a");
    curl_mime_type(file, "audio/mp4");
    curl_mimepart *model = curl_mime_addpart(form);
    curl_mime_name(model, "model");
    // CURL_ZERO_TERMINATED makes curl take the model's length from its terminating null.
    curl_mime_data(model, m_config.model.c_str(), CURL_ZERO_TERMINATED);
    net::CurlList headers;
    if (!m_config.apiKey.empty()) {
        // Without an API key no Authorization header is added.
        headers.reset(curl_slist_append(nullptr, ("Authorization: Bearer " + m_config.apiKey).c_str()));
    }
    std::string answer;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, form);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout.count()));
    // The longest silence while sending or waiting: less than a byte a second for that long.
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeout.count()));

    // The response code is read right after the transfer, but it is only used once the transfer
    // has succeeded.
    const CURLcode result = co_await m_curl.perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
        qCWarning(lcTranscription, "transcription provider %s: %s", m_origin.c_str(), curl_easy_strerror(result));
        const auto seconds = std::to_string(timeout.count());
        curl_off_t connectTime = 0;
        // A connect time of zero means no connection was made. This lets the timeout case below
        // tell a refused connection apart from a slow answer.
        curl_easy_getinfo(curl.get(), CURLINFO_CONNECT_TIME_T, &connectTime);
        switch (result) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
            co_return failed("could not connect to the transcription provider at " + m_origin);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            co_return failed("no secure connection to the transcription provider at " + m_origin +
                             " (TLS handshake or certificate check failed)");
        case CURLE_OPERATION_TIMEDOUT:
            // For example, with a 120 s timeout and no connection, the message reads "...did not
            // accept a connection within 120 s".
            if (connectTime == 0) {
                co_return failed("the transcription provider at " + m_origin + " did not accept a connection within " +
                                 seconds + " s");
            }
            co_return failed("the transcription provider did not answer within " + seconds + " s");
        default:
            co_return failed("the connection to the transcription provider broke off");
        }
    }

    // Any status other than 200, including other 2xx codes, is reported through statusMessage.
    if (status != 200) {
        qCWarning(lcTranscription, "transcription provider %s answered HTTP %ld", m_origin.c_str(), status);
        co_return failed(statusMessage(static_cast<int>(status)));
    }
    // A body that is not a JSON object gives an empty object here, so it ends in the no-transcript
    // case below.
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
    const auto text = document.value(u"text");
    if (!text.isString()) {
        qCWarning(lcTranscription, "transcription provider %s answered without a transcript", m_origin.c_str());
        co_return failed("the transcription provider's answer holds no transcript");
    }
    // A transcript of only whitespace counts as noSpeech rather than as an empty text.
    auto transcript = text.toString().trimmed();
    if (transcript.isEmpty()) {
        co_return TranscriptionOutcome{TranscriptionOutcome::Kind::noSpeech, {}, "no speech was recognised"};
    }
    co_return TranscriptionOutcome{TranscriptionOutcome::Kind::text, transcript.toStdString(), {}};
}

std::unique_ptr<TranscriptionService> makeUpstreamTranscriber(const UpstreamTranscriberConfig &config,
                                                              net::CurlMulti &curl)
{
    return std::make_unique<UpstreamTranscriber>(config, curl);
}

} // namespace quillmere::server
