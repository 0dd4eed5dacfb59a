#pragma once

#include "ServiceError.h"

#include "backend/APIConfig.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace quillmere::platform {
class Clock;
}

namespace quillmere::account {

// Requests to the backend's auth service: every one carries the apikey header, has a time limit on
// the clock, and its answer comes back as a JSON object or a ServiceError. Only the method, the
// path and the status reach the log.
class AuthHttp {
public:
    using Outcome = std::variant<QJsonObject, ServiceError>;
    static constexpr std::chrono::seconds requestTimeLimit{30};

    AuthHttp(backend::APIConfig config, QNetworkAccessManager &network, platform::Clock &clock);

    // `bearer` is sent as the Authorization when not empty. The reply belongs to `context`: it is
    // aborted when the context goes, and `done` is then not called.
    void post(const QString &path, const QUrlQuery &query, const QJsonObject &body, const QString &bearer,
              QObject *context, std::function<void(Outcome)> done);
    void get(const QString &path, const QString &bearer, QObject *context, std::function<void(Outcome)> done);

private:
    void watch(QNetworkReply *reply, const QString &method, const QString &path, QObject *context,
               std::function<void(Outcome)> done);

    backend::APIConfig m_config;
    QNetworkAccessManager &m_network;
    platform::Clock &m_clock;
};

} // namespace quillmere::account
