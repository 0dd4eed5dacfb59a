#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

namespace quillmere::testing {

// Visits pages as the user's browser would, following redirects, and keeps where each visit ended.
class FakeBrowser {
public:
    struct Visit {
        QUrl url;       // where it ended
        int status = 0; // 0 when the connection failed
        QString page;
    };

    void visit(const QUrl &url);
    // Waits until every visit has ended.
    [[nodiscard]] bool waitUntilIdle();
    [[nodiscard]] const QList<Visit> &visits() const { return m_visits; }

private:
    QNetworkAccessManager m_network;
    QObject m_context;
    QList<Visit> m_visits;
    int m_underway = 0;
};

} // namespace quillmere::testing
