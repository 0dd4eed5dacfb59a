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
    RewriteHandle(std::function<void()> cancel, std::function<bool()> isRunning)
        : m_cancel(std::move(cancel)), m_isRunning(std::move(isRunning))
    {
    }
    void cancel()
    {
        if (m_cancel)
            m_cancel();
    }
    [[nodiscard]] bool isRunning() const { return m_isRunning && m_isRunning(); }

private:
    std::function<void()> m_cancel;
    std::function<bool()> m_isRunning;
};

// Streams a writing request's answer: the seam between the panel and the backend.
class RewriteService {
public:
    virtual ~RewriteService() = default;

    // onDelta gets every piece of text in order; onFinished once, with the trimmed text (laid out
    // for bilingual actions) or the error. onRetry, when given, hears that a failed attempt is
    // being tried again: its pieces are not part of the answer. The callbacks run on the thread
    // of context and never after context is destroyed or the handle cancelled.
    virtual RewriteHandle streamRewrite(const RewriteRequest &request, QObject *context,
                                        std::function<void(const QString &)> onDelta,
                                        std::function<void(const RewriteResult &)> onFinished,
                                        std::function<void()> onRetry = {}) = 0;
};

// The road to the backend's writing function: a warm-up ping, and the streamed request
// whose pieces reach the caller as they arrive, retried on network failures.
class AIService : public QObject, public RewriteService {
    Q_OBJECT
public:
    AIService(const APIConfig &config, const BackendHeaders &headers, QNetworkAccessManager &network,
              platform::Clock &clock, QObject *parent = nullptr);
    ~AIService() override;

    // A small request that wakes the backend up before the user's first one; its answer is ignored.
    void warmUp();

    RewriteHandle streamRewrite(const RewriteRequest &request, QObject *context,
                                std::function<void(const QString &)> onDelta,
                                std::function<void(const RewriteResult &)> onFinished,
                                std::function<void()> onRetry = {}) override;

    // Pauses before the second and third attempt.
    static constexpr std::chrono::milliseconds retryPauses[] = {std::chrono::seconds(1), std::chrono::seconds(2)};
    static constexpr int maxAttempts = 3;
    // The longest one attempt may take in all, however steadily its answer arrives.
    static constexpr std::chrono::seconds attemptTimeLimit{300};

private:
    static RewriteHandle handleFor(RewriteCall *call);

    const APIConfig &m_config;
    const BackendHeaders &m_headers;
    QNetworkAccessManager &m_network;
    platform::Clock &m_clock;
};

} // namespace quillmere::backend
