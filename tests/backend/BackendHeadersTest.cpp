// What every backend request carries, seen by a listener that records the requests.

#include "backend/AIService.h"
#include "backend/AccessTokenSource.h"
#include "support/EventLoop.h"
#include "support/client/ClientStack.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <time.h>

using namespace Qt::StringLiterals;

namespace quillmere::testing {

using namespace quillmere::backend;

namespace {

// Answers every request with an empty 200 and keeps the request heads.
class RequestRecorder : public QObject {
public:
    // Listens on the loopback address with no port given, so the system picks a free one. The
    // port() value is then handed to each ClientStack.
    RequestRecorder()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        // One newConnection signal can cover several pending sockets, so the loop drains them all.
        // Each socket is tied to read() for its own buffer.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }

    [[nodiscard]] int port() const { return m_server.serverPort(); }
    // Header names in lower case, in the order sent.
    QList<QList<std::pair<QByteArray, QByteArray>>> requests;

private:
    // Bytes can arrive over several readyRead signals, so they pile up per socket until the blank
    // line ending the head. Any request body is ignored. The first line (the request line) is
    // skipped by mid(1). Each header line keeps a trailing '\r' from the split, and trimmed()
    // removes it. Names are lowered so lookups don't depend on the case the client sent.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        QList<std::pair<QByteArray, QByteArray>> headers;
        for (const QByteArray &line : buffer.left(end).split('\n').mid(1)) {
            const qsizetype colon = line.indexOf(':');
            headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
        }
        requests.append(headers);
        buffer.clear();
        // Replies with Connection: close and then drops the socket, so a connection is never
        // reused. Each recorded request therefore arrives on a fresh socket and fills a fresh
        // buffer.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Returns the value of the first header with this name, or an empty array when none matches. The
// recorder stores names in lower case, so callers must pass lower-case names.
QByteArray header(const QList<std::pair<QByteArray, QByteArray>> &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

// Answers at once, inside accessToken itself, with the token it was built with. The headers test
// uses an empty token for the signed-out round.
class FixedToken final : public AccessTokenSource {
public:
    explicit FixedToken(QString token) : m_token(std::move(token)) {}
    void accessToken(QObject *, std::function<void(const QString &)> done) override { done(m_token); }

private:
    QString m_token;
};

// Sends the warm-up ping and returns the head the backend received.
QList<std::pair<QByteArray, QByteArray>> warmUpHeaders(testing::ClientStack &stack, RequestRecorder &recorder)
{
    AIService service(stack.config, stack.headers, stack.network, stack.clock);
    // The recorder is shared across loop rounds, so the wait ends only when a request newer than
    // this count arrives. Older requests never satisfy it.
    const qsizetype before = recorder.requests.size();
    service.warmUp();
    EXPECT_TRUE(testing::runUntil([&] { return recorder.requests.size() > before; }));
    // If nothing ever arrived, this returns an empty head, so the header checks fail instead of
    // indexing an empty list.
    return recorder.requests.isEmpty() ? QList<std::pair<QByteArray, QByteArray>>() : recorder.requests.last();
}

TEST(BackendHeaders, CarryTheDeviceThePlatformTheVersionAndTheCredentials)
{
    RequestRecorder recorder;
    // Two rounds: one with an empty token and one with a user token. Only the authorization header
    // should differ between them.
    for (const QString &token : {QString(), u"user-access-token"_s}) {
        SCOPED_TRACE(token.isEmpty() ? "nobody signed in" : "signed in");
        FixedToken tokens(token);
        testing::ClientStack stack(recorder.port(), &tokens);
        const auto headers = warmUpHeaders(stack, recorder);
        EXPECT_EQ(header(headers, "content-type"), "application/json");
        EXPECT_EQ(header(headers, "x-platform"), "linux");
        EXPECT_EQ(header(headers, "x-app-version"), "1.4.2");
        // 36 is the length of a textual UUID with hyphens: 32 hex digits in groups of 8-4-4-4-12,
        // plus four hyphens.
        EXPECT_EQ(header(headers, "x-device-id").size(), 36);
        EXPECT_EQ(header(headers, "x-device-id"), stack.deviceIdentifier.cached().toUtf8());
        // With no token the bearer value falls back to testing::kTestKey; otherwise it is the
        // user's token.
        EXPECT_EQ(header(headers, "authorization"),
                  "Bearer " + (token.isEmpty() ? QByteArray(quillmere::testing::kTestKey) : token.toUtf8()));

        // The same device on the next request; no version header when the version is unknown.
        stack.applicationInfo.setShortVersion({});
        const auto next = warmUpHeaders(stack, recorder);
        EXPECT_EQ(header(next, "x-device-id"), header(headers, "x-device-id"));
        // An empty short version must drop the header entirely, not send it with an empty value.
        EXPECT_TRUE(std::none_of(next.begin(), next.end(), [](const auto &h) { return h.first == "x-app-version"; }));
    }
}

// Sets TZ for its lifetime and calls tzset() so the C library's local time follows the new zone.
// The destructor puts back the earlier value, or removes TZ if it was unset, then calls tzset()
// again.
class LocalTimeZone {
public:
    // qgetenv gives an empty array both when TZ is unset and when it is empty. So whether it was
    // set is recorded separately, to restore the right one of the two.
    explicit LocalTimeZone(const char *zone) : m_saved(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalTimeZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_hadZone;
};

// The table includes half-hour and quarter-hour zones, so an offset rounded to whole hours would
// fail. West of Greenwich comes out negative.
TEST(BackendHeaders, TimeZoneOffsetIsInMinutesEastOfGreenwich)
{
    RequestRecorder recorder;
    const struct {
        const char *zone;
        QByteArray expected;
    } cases[] = {
        {"Asia/Kolkata", "330"},      // 5 h 30 min east
        {"America/St_Johns", "-210"}, // 3 h 30 min west in January
        {"Asia/Kathmandu", "345"},    // 5 h 45 min east
        {"UTC", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        // Declared inside the loop, so each case's zone is undone before the next case builds its
        // stack.
        LocalTimeZone zone(c.zone);
        testing::ClientStack stack(recorder.port());
        EXPECT_EQ(header(warmUpHeaders(stack, recorder), "x-tz-offset"), c.expected);
    }
}

} // namespace
} // namespace quillmere::testing
