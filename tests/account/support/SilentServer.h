#pragma once

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace quillmere::testing {

// A peer on loopback that accepts connections and never answers, or drops each one at once.
class SilentServer {
public:
    enum class Mode { neverAnswer, dropConnection };

    explicit SilentServer(Mode mode = Mode::neverAnswer) : m_mode(mode)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                if (m_mode == Mode::dropConnection)
                    socket->abort();
                else
                    m_open.append(socket); // kept, and quiet, until the server goes
            }
        });
    }

    [[nodiscard]] int port() const { return m_server.serverPort(); }
    [[nodiscard]] int connections() const { return m_connections; }

private:
    Mode m_mode;
    QTcpServer m_server;
    QList<QTcpSocket *> m_open;
    int m_connections = 0;
};

} // namespace quillmere::testing
