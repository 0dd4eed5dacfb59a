#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkRequest>
#include <QObject>

#include <functional>
#include <utility>

namespace quillmere::platform {
class ApplicationInfo;
class Clock;
} // namespace quillmere::platform

namespace quillmere::backend {

class APIConfig;
class AccessTokenSource;
class DeviceIdentifier;

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// The headers every backend request carries, in this order: Content-Type, x-device-id,
// x-tz-offset, x-platform, Authorization and, when the version is known, x-app-version.
class BackendHeaders {
public:
    // tokens may be null: the requests then always go with the public key.
    BackendHeaders(const APIConfig &config, DeviceIdentifier &deviceIdentifier, AccessTokenSource *tokens,
                   const platform::ApplicationInfo &applicationInfo, const platform::Clock &clock);

    // Calls done once on the thread of context, unless context is gone by then.
    void build(QObject *context, std::function<void(const HeaderList &)> done) const;

    static void apply(const HeaderList &headers, QNetworkRequest &request);

    // Minutes east of GMT in the local time zone at that instant, the remainder dropped.
    [[nodiscard]] static int timeZoneOffsetMinutes(const QDateTime &instant);

private:
    const APIConfig &m_config;
    DeviceIdentifier &m_deviceIdentifier;
    AccessTokenSource *m_tokens;
    const platform::ApplicationInfo &m_applicationInfo;
    const platform::Clock &m_clock;
};

} // namespace quillmere::backend
