#include "FakeBrowser.h"

#include "Await.h"

#include <QNetworkReply>

namespace quillmere::accounttest {

void FakeBrowser::visit(const QUrl &url)
{
    QNetworkRequest request(url);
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
    return QTest::qWaitFor([this] { return m_underway == 0; }, kAnswerTimeoutMs);
}

} // namespace quillmere::accounttest
