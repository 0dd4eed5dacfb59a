/*
 * Serves the loopback redirect. accept registers each new socket with an empty buffer in
 * m_pending. read collects bytes until the headers end, checks the request line and hands the
 * query to the judge. respond removes the socket from m_pending, sends a small HTML page and
 * closes the connection. A socket missing from m_pending has been answered, so later data on it is
 * ignored.
 */
#include "LoopbackRedirectListener.h"

#include "AccountLogging.h"
#include "text/Translation.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace quillmere::account {

using namespace Qt::StringLiterals;

namespace {

// A browser's GET with its headers fits easily; anything bigger is not a redirect of ours.
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
const QString kRedirectPath = u"/"_s;

// Only the statuses this listener uses get their own phrase; a judge's other status gets "Error".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

QString notHere()
{
    return Quillmere::tr("There is nothing here.");
}

} // namespace

LoopbackRedirectListener::LoopbackRedirectListener(Judge judge, QObject *parent)
    : QObject(parent), m_judge(std::move(judge)), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackRedirectListener::accept);
}

bool LoopbackRedirectListener::listen()
{
    // Port 0 lets the system choose a free port, which redirectUri reads back.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackRedirectListener::redirectUri() const
{
    QUrl uri;
    uri.setScheme(u"http"_s);
    // The literal IPv4 address matches QHostAddress::LocalHost, the interface the server is bound
    // to.
    uri.setHost(u"127.0.0.1"_s);
    uri.setPort(m_server->serverPort());
    uri.setPath(kRedirectPath);
    return uri;
}

bool LoopbackRedirectListener::isListening() const
{
    return m_server->isListening();
}

void LoopbackRedirectListener::close()
{
    m_server->close();
    // Sockets still waiting for a request are aborted. Answered ones are no longer in m_pending,
    // so they finish sending on their own.
    for (QTcpSocket *socket : m_pending.keys())
        socket->abort();
    m_pending.clear();
}

void LoopbackRedirectListener::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Parented to the listener so unanswered sockets are destroyed with it.
        socket->setParent(this);
        m_pending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A browser that hangs up before being answered leaves no buffer behind.
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackRedirectListener::read(QTcpSocket *socket)
{
    const auto pending = m_pending.find(socket);
    if (pending == m_pending.end())
        return; // answered already
    pending->append(socket->readAll());
    // The request is handled only once the blank line ending the headers has arrived. Until then
    // it waits for more data, answering 431 once the buffer passes kMaxRequestBytes.
    const qsizetype headerEnd = pending->indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (pending->size() > kMaxRequestBytes)
            respond(socket, 431, notHere(), notHere());
        return;
    }
    // "GET /?code=…&state=… HTTP/1.1"
    const QList<QByteArray> requestLine = pending->left(pending->indexOf("\r\n")).split(' ');
    // "GET /?code=abc&state=xyz HTTP/1.1" splits into three parts. A missing version or an extra
    // space breaks the count and gets a 400.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return respond(socket, 400, notHere(), notHere());
    if (requestLine[0] != "GET")
        return respond(socket, 405, notHere(), notHere());
    const QByteArray &target = requestLine[1];
    const qsizetype queryStart = target.indexOf('?');
    const QByteArray path = target.left(queryStart);
    if (path != kRedirectPath.toLatin1())
        return respond(socket, 404, notHere(), notHere());

    // The query stays percent-encoded here; the judge decodes each value it reads.
    const QUrlQuery query(QString::fromLatin1(queryStart < 0 ? QByteArray() : target.mid(queryStart + 1)));
    const Answer answer = m_judge(query);
    respond(socket, answer.status, answer.title, answer.text);
    // Only an accepted answer stops new connections. A refusal, such as a wrong state, leaves the
    // listener open for the right redirect.
    if (answer.accepted)
        m_server->close();
}

void LoopbackRedirectListener::respond(QTcpSocket *socket, int status, const QString &title, const QString &text)
{
    // Removing the socket first marks it answered, so read ignores anything more it sends.
    m_pending.remove(socket);
    // title and text are HTML-escaped. %1 appears twice, so the title fills both the page title
    // and the heading.
    const QByteArray body = u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                            "<body style=\"font-family: sans-serif; text-align: center; margin-top: 4em\">"
                            "<h1>%1</h1><p>%2</p></body></html>"_s.arg(title.toHtmlEscaped(), text.toHtmlEscaped())
                                .toUtf8();
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    response += "Content-Type: text/html; charset=utf-8\r\n";
    // The length counts the bytes of the UTF-8 body, not its characters.
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    // The answered connection lives on its own until the page is out, even if the listener goes first.
    socket->setParent(nullptr);
    // With no parent any more, the socket deletes itself once the connection closes.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write(response + body);
    // disconnectFromHost waits for the written bytes to be sent before it closes.
    socket->disconnectFromHost();
    qCDebug(lcAccount) << "answered a request to the sign-in redirect listener with" << status;
}

} // namespace quillmere::account
