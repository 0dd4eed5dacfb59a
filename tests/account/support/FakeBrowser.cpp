/*
 * Issues GET requests through one network manager and counts each as underway until its reply
 * finishes. When a reply finishes, it records the final URL, HTTP status and body as a Visit.
 * waitUntilIdle spins the event loop until that count is back to zero.
 */
#include "FakeBrowser.h"

#include "support/EventLoop.h"

#include <QNetworkReply>

namespace quillmere::testing {

void FakeBrowser::visit(const QUrl &url)
{
    QNetworkRequest request(url);
    // Redirects are followed unless they go from HTTPS to HTTP, so a 302 from the provider lands
    // on the app's loopback redirect URI.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network.get(request);
    ++m_underway;
    QObject::connect(reply, &QNetworkReply::finished, &m_context, [this, reply] {
        m_visits.append({reply->url(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         QString::fromUtf8(reply->readAll())});
        reply->deleteLater();
        --m_underway;
    });
}

bool FakeBrowser::waitUntilIdle()
{
    return quillmere::testing::runUntil([this] { return m_underway == 0; });
}

} // namespace quillmere::testing
