// The deployment behind nginx that server/README.md describes, with the README's own configuration: answers
// stream through, and clients behind the proxy are limited one by one.

#include "load/RawConnection.h"
#include "support/SseClient.h"
#include "support/server/ServerProcess.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// The first ```nginx block of the README.
QString documentedConfiguration()
{
    QFile readme(QStringLiteral(QUILLMERE_SERVER_README));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression block(u"```nginx\\n(.*?)```"_s, QRegularExpression::DotMatchesEverythingOption);
    return block.match(QString::fromUtf8(readme.readAll())).captured(1);
}

// A port that was free a moment ago, for nginx, which cannot listen on port 0 and tell.
int freePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr *>(&address), length);
    ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// nginx in the foreground with a configuration of its own in a temporary folder.
class Nginx {
public:
    Nginx(const QString &executable, const QString &site, int serverPort)
    {
        for (int attempt = 0; attempt < 3 && m_port == 0; ++attempt) {
            const int port = freePort();
            QString server = site;
            server.replace(u"127.0.0.1:47615"_s, u"127.0.0.1:%1"_s.arg(serverPort));
            server.replace(QRegularExpression(u"listen [^;]+;"_s), u"listen 127.0.0.1:%1;"_s.arg(port));
            if (start(executable, server) && waitUntilListening(port))
                m_port = port;
            else
                stop();
        }
    }
    ~Nginx() { stop(); }

    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] QString log() const
    {
        QFile file(m_dir.filePath(u"error.log"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    bool start(const QString &executable, const QString &site)
    {
        const QString dir = m_dir.path();
        QFile configuration(m_dir.filePath(u"nginx.conf"_s));
        if (!configuration.open(QIODevice::WriteOnly))
            return false;
        configuration.write(uR"(daemon off;
master_process off;
pid %1/nginx.pid;
error_log %1/error.log info;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path %1/body;
    proxy_temp_path %1/proxy;
    fastcgi_temp_path %1/fastcgi;
    uwsgi_temp_path %1/uwsgi;
    scgi_temp_path %1/scgi;
%2
}
)"_s.arg(dir, site)
                                .toUtf8());
        configuration.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(executable, {u"-p"_s, dir, u"-e"_s, dir + u"/error.log"_s, u"-c"_s, configuration.fileName()});
        return m_process.waitForStarted(5000);
    }
    bool waitUntilListening(int port)
    {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline && m_process.state() == QProcess::Running) {
            if (RawConnection(port).connected())
                return true;
            m_process.waitForFinished(20); // returns early only when nginx gave up
        }
        return false;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

std::string rewriteRequest(const std::string &host)
{
    return rawRewriteRequest(R"({"prompt":"Some text.","action":"friendly"})", bearer(), {}, host);
}

// Behind a local reverse proxy every user was one client: 30 code requests blocked every sign-in.
TEST(ProxyDeployment, ClientsBehindNginxAreLimitedSeparately)
{
    const QString executable =
        QStandardPaths::findExecutable(u"nginx"_s, {u"/usr/sbin"_s, u"/usr/local/sbin"_s, u"/usr/bin"_s});
    if (executable.isEmpty())
        GTEST_SKIP() << "nginx is not installed (Debian: nginx-light, in scripts/debian-packages.txt)";
    const QString site = documentedConfiguration();
    ASSERT_TRUE(site.contains(u"proxy_pass"_s)) << "no ```nginx block in " << QUILLMERE_SERVER_README;

    ServerProcess server(ServerProcess::Script{u"delta first\nhang\n"_s},
                         {u"--trusted-proxy"_s, u"127.0.0.1"_s, u"--public-url"_s, u"https://quill.example.org"_s,
                          u"--max-requests-per-client"_s, u"1"_s});
    const Nginx nginx(executable, site, server.port());
    ASSERT_NE(nginx.port(), 0) << nginx.log().toStdString();
    const std::string proxy = "127.0.0.1:" + std::to_string(nginx.port());

    // Two users, each with a stream that stays open; the first delta passes the proxy as it is written.
    RawConnection first(nginx.port(), "127.0.0.2");
    ASSERT_TRUE(first.send(rewriteRequest(proxy)));
    EXPECT_TRUE(first.waitFor(R"("delta":"first")")) << nginx.log().toStdString();
    RawConnection second(nginx.port(), "127.0.0.3");
    ASSERT_TRUE(second.send(rewriteRequest("quill.example.org")));
    EXPECT_TRUE(second.waitFor(R"("delta":"first")"));

    // The first user is at their limit; the proxy's own address is not what counts.
    RawConnection again(nginx.port(), "127.0.0.2");
    ASSERT_TRUE(again.send(rewriteRequest(proxy)));
    EXPECT_EQ(again.readStatus(), 429);
    // A name the server does not answer for stays refused behind the proxy.
    RawConnection elsewhere(nginx.port(), "127.0.0.4");
    ASSERT_TRUE(elsewhere.send(rewriteRequest("attacker.example")));
    EXPECT_EQ(elsewhere.readStatus(), 421);
}

} // namespace
} // namespace quillmere::testing
