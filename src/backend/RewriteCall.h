#pragma once

#include "AIService.h"
#include "BackendHeaders.h"
#include "ReplyDeadline.h"
#include "SseLineReader.h"

#include <QNetworkRequest>
#include <QPointer>

class QNetworkReply;

namespace quillmere::backend {

// One streamed writing request through all its attempts. Deletes itself when it ends.
class RewriteCall : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        QPointer<QObject> context;
        std::function<void(const QString &)> onDelta;
        std::function<void(const RewriteResult &)> onFinished;
        std::function<void()> onRetry;
    };

    // timeout: the longest wait for the next bytes of an attempt.
    RewriteCall(QNetworkAccessManager &network, platform::Clock &clock, QNetworkRequest request, QByteArray body,
                std::chrono::seconds timeout, bool bilingual, Callbacks callbacks, QObject *parent);
    ~RewriteCall() override;

    void begin(const HeaderList &headers);
    void cancel();
    [[nodiscard]] bool isRunning() const { return !m_ended; }
    // Ends the call with this error before any attempt.
    void fail(const AIServiceError &error) { finish(error); }

private:
    void startAttempt();
    void checkStatus();
    void readAvailable();
    bool handleLine(QByteArrayView line);
    void replyFinished();
    void endAttempt(const std::optional<AIServiceError> &error);
    void finish(const RewriteResult &result);
    void dropReply();
    void letReplyFinish();

    QNetworkAccessManager &m_network;
    platform::Clock &m_clock;
    QNetworkRequest m_request;
    QByteArray m_body;
    bool m_bilingual;
    Callbacks m_callbacks;
    std::chrono::seconds m_timeout;

    QNetworkReply *m_reply = nullptr;
    ReplyDeadline *m_deadline = nullptr; // the current attempt's limits
    platform::TaskHandle m_retryTask;
    SseLineReader m_reader;
    QString m_accumulated;
    int m_attempt = 0;
    bool m_statusChecked = false;
    bool m_ended = false;
    std::optional<AIServiceError> m_streamError; // an error event, or an unreadable stream
};

} // namespace quillmere::backend
