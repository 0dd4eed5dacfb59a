#pragma once

#include "AIServiceError.h"
#include "RewriteRequest.h"
#include "platform/Clock.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <variant>

class QNetworkAccessManager;

namespace quillmere::backend {

class APIConfig;
class BackendHeaders;
class RewriteCall;

// The final text, or why there is none.
using RewriteResult = std::variant<QString, AIServiceError>;

// Stops a running writing request: neither callback is called after cancel().
class RewriteHandle {
public:
    RewriteHandle() = default;
    void cancel();
    [[nodiscard]] bool isRunning() const;

private:
    friend class AIService;
    explicit RewriteHandle(RewriteCall *call);
    QPointer<RewriteCall> m_call;
};

// The road to the backend's writing function: a warm-up ping, and the streamed request
// whose pieces reach the caller as they arrive, retried on network failures.
class AIService : public QObject {
    Q_OBJECT
public:
    AIService(const APIConfig &config, const BackendHeaders &headers, QNetworkAccessManager &network,
              platform::Clock &clock, QObject *parent = nullptr);
    ~AIService() override;

    // A small request that wakes the backend up before the user's first one; its answer is ignored.
    void warmUp();

    // onDelta gets every piece of text in order; onFinished once, with the trimmed text (laid out
    // for bilingual actions) or the error. onRetry, when given, hears that a failed attempt is
    // being tried again: its pieces are not part of the answer. The callbacks run on the thread
    // of context and never after context is destroyed or the handle cancelled.
    RewriteHandle streamRewrite(const RewriteRequest &request, QObject *context,
                                std::function<void(const QString &)> onDelta,
                                std::function<void(const RewriteResult &)> onFinished,
                                std::function<void()> onRetry = {});

    // Pauses before the second and third attempt.
    static constexpr std::chrono::milliseconds retryPauses[] = {std::chrono::seconds(1), std::chrono::seconds(2)};
    static constexpr int maxAttempts = 3;
    // The longest one attempt may take in all, however steadily its answer arrives.
    static constexpr std::chrono::seconds attemptTimeLimit{300};

private:
    const APIConfig &m_config;
    const BackendHeaders &m_headers;
    QNetworkAccessManager &m_network;
    platform::Clock &m_clock;
};

} // namespace quillmere::backend
