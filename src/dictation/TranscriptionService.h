#pragma once

#include "TranscriptionError.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace quillmere::platform {
class SystemLog;
}
namespace quillmere::backend {
class APIConfig;
class BackendHeaders;
} // namespace quillmere::backend

namespace quillmere::dictation {

// The transcript (never empty, trimmed), or why there is none.
using TranscriptionResult = std::variant<QString, TranscriptionError>;

// Sends one recording to the backend's transcription function. No retries, no state.
class TranscriptionService : public QObject {
    Q_OBJECT
public:
    // The longest silence while the request is under way, and the longest it may take in all.
    static constexpr std::chrono::seconds requestTimeout{90};
    static constexpr std::chrono::seconds resourceTimeout{150};

    TranscriptionService(const backend::APIConfig &config, const backend::BackendHeaders &headers,
                         QNetworkAccessManager &network, platform::Clock &clock, platform::SystemLog &systemLog,
                         QObject *parent = nullptr);

    // audio: the bytes of the recording file. done runs once on the thread of context, unless
    // context is gone by then.
    void transcribe(const QByteArray &audio, QObject *context, std::function<void(const TranscriptionResult &)> done);

    // What an answer with this status and body means.
    [[nodiscard]] static TranscriptionResult classify(int status, const QByteArray &body);

private:
    void send(const QByteArray &body, const QNetworkRequest &request, QObject *context,
              std::function<void(const TranscriptionResult &)> done);
    void logRefusal(int status, const QByteArray &body);

    const backend::APIConfig &m_config;
    const backend::BackendHeaders &m_headers;
    QNetworkAccessManager &m_network;
    platform::Clock &m_clock;
    platform::SystemLog &m_systemLog;
};

} // namespace quillmere::dictation
