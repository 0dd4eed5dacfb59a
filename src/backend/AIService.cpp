/*
 * Sends rewrite requests to the configured backend as streaming calls, and can post a throwaway
 * "ping" prompt to the same endpoint whose reply is discarded. Each streamRewrite() makes a
 * RewriteCall parented to the service, builds its headers asynchronously and begins the call once
 * they arrive. The handle returned to the caller reaches the call through a QPointer, so
 * cancelling or querying a call that has been deleted does nothing and reports it as not running.
 */
#include "AIService.h"

#include "APIConfig.h"
#include "BackendHeaders.h"
#include "BackendLogging.h"
#include "RewriteCall.h"

#include "actions/ActionCodes.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace quillmere::backend {

namespace {
// Applied as the warm-up's transfer timeout: 10 s becomes 10000 ms.
constexpr std::chrono::seconds kWarmUpTimeout{10};
}

AIService::AIService(const APIConfig &config, const BackendHeaders &headers, QNetworkAccessManager &network,
                     platform::Clock &clock, QObject *parent)
    : QObject(parent), m_config(config), m_headers(headers), m_network(network), m_clock(clock)
{
}

AIService::~AIService() = default;

void AIService::warmUp()
{
    const QUrl url = m_config.rewriteUrl();
    // Without a valid rewrite URL there is nothing to warm up, and no headers are built.
    if (!url.isValid())
        return;
    // The post is made only in the callback, once the headers are ready.
    m_headers.build(this, [this, url](const HeaderList &headers) {
        QNetworkRequest request(url);
        BackendHeaders::apply(headers, request);
        request.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(kWarmUpTimeout).count()));
        QNetworkReply *reply = m_network.post(request, QByteArrayLiteral(R"({"prompt":"ping"})"));
        // Nothing reads the reply; it is only deleted once it finishes, including after a timeout.
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    });
}

RewriteHandle AIService::handleFor(RewriteCall *call)
{
    // Once the call is deleted, cancel does nothing and the running check returns false.
    const QPointer<RewriteCall> guarded(call);
    return RewriteHandle(
        [guarded] {
            if (guarded)
                guarded->cancel();
        },
        [guarded] { return guarded && guarded->isRunning(); });
}

RewriteHandle AIService::streamRewrite(const RewriteRequest &request, QObject *context,
                                       std::function<void(const QString &)> onDelta,
                                       std::function<void(const RewriteResult &)> onFinished,
                                       std::function<void()> onRetry)
{
    const QUrl url = m_config.rewriteUrl();
    // Bilingual only when the request names an action and that action is a bilingual translation;
    // a request with no action never is.
    const bool bilingual = request.action && actions::isBilingualTranslation(*request.action);
    // Parented to the service, so no call outlives it.
    auto *call = new RewriteCall(m_network, m_clock, QNetworkRequest(url), request.body(),
                                 std::chrono::seconds(request.timeoutSeconds()), bilingual,
                                 {context, std::move(onDelta), std::move(onFinished), std::move(onRetry)}, this);
    if (!url.isValid()) {
        // Reported on the next turn, as every other outcome is.
        m_clock.runAfter(std::chrono::milliseconds(0), call, [call] { call->fail(AIServiceError::invalidResponse()); });
        return handleFor(call);
    }
    // The call is the build's context and begins only once its headers have been built.
    m_headers.build(call, [call](const HeaderList &headers) { call->begin(headers); });
    return handleFor(call);
}

} // namespace quillmere::backend
