#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace quillmere::account {

// Where the browser comes back to after the user signed in at Google: a small HTTP listener on
// 127.0.0.1, on a port of the system's choosing. Each GET of the redirect path is put to the
// judge, whose answer is sent to the browser; once the judge accepts one, the listener closes.
class LoopbackRedirectListener : public QObject {
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QString title;
        QString text;
        bool accepted = false; // the redirect the flow waited for: stop listening after answering
    };
    using Judge = std::function<Answer(const QUrlQuery &query)>;

    explicit LoopbackRedirectListener(Judge judge, QObject *parent = nullptr);

    // False when no loopback port could be had.
    [[nodiscard]] bool listen();
    // http://127.0.0.1:PORT/ while listening.
    [[nodiscard]] QUrl redirectUri() const;
    [[nodiscard]] bool isListening() const;
    // Stops listening and drops every connection.
    void close();

private:
    void accept();
    void read(QTcpSocket *socket);
    void respond(QTcpSocket *socket, int status, const QString &title, const QString &text);

    Judge m_judge;
    QTcpServer *m_server;
    QHash<QTcpSocket *, QByteArray> m_pending; // what each connection sent so far
};

} // namespace quillmere::account
