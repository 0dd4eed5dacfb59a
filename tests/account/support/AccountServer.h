#pragma once

#include "support/server/ServerProcess.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

namespace quillmere::testing {

// The real quillmere-server with a data directory of its own, whose sign-in e-mails land in the
// outbox there, and a few direct requests for tests that need the server's view.
class AccountServer {
public:
    struct Google {
        QString clientId;
        QString keysFile; // JWKS of the keys whose ID tokens it accepts
    };

    explicit AccountServer(const std::optional<Google> &google = std::nullopt);

    [[nodiscard]] QUrl url() const;
    [[nodiscard]] int port() const { return m_process->port(); }
    int stop() { return m_process->stop(); }

    // The code of the newest sign-in e-mail; empty when there is none.
    [[nodiscard]] QString latestCode() const;
    // A session for the address made with the server's e-mail code flow, without the client.
    [[nodiscard]] QJsonObject signInDirectly(const QString &email);
    // The status GET /auth/v1/user answers for this access token.
    [[nodiscard]] int userStatus(const QString &accessToken);
    // The status a renewal with this refresh token gets.
    [[nodiscard]] int refreshStatus(const QString &refreshToken);

private:
    struct Answer {
        int status = -1;
        QJsonObject body;
    };
    Answer request(const QByteArray &method, const QString &pathAndQuery, const QJsonObject &body,
                   const QString &bearer = {});

    QTemporaryDir m_data;
    std::unique_ptr<quillmere::testing::ServerProcess> m_process;
};

} // namespace quillmere::testing
