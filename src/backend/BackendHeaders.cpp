/*
 * Assembles the standard backend request headers in two asynchronous steps: first the device
 * identifier is resolved, then the access token is fetched when a token source exists, and only
 * then is the list built and handed to done. apply() copies such a list onto a request.
 */
#include "BackendHeaders.h"

#include "APIConfig.h"
#include "AccessTokenSource.h"
#include "DeviceIdentifier.h"
#include "platform/ApplicationInfo.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QTimeZone>

namespace quillmere::backend {

BackendHeaders::BackendHeaders(const APIConfig &config, DeviceIdentifier &deviceIdentifier, AccessTokenSource *tokens,
                               const platform::ApplicationInfo &applicationInfo, const platform::Clock &clock)
    : m_config(config), m_deviceIdentifier(deviceIdentifier), m_tokens(tokens), m_applicationInfo(applicationInfo),
      m_clock(clock)
{
}

void BackendHeaders::apply(const HeaderList &headers, QNetworkRequest &request)
{
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
}

int BackendHeaders::timeZoneOffsetMinutes(const QDateTime &instant)
{
    // offsetFromUtc gives seconds and integer division truncates toward zero; for example UTC+5:30
    // gives 330 and UTC-3:30 gives -210.
    return QTimeZone::systemTimeZone().offsetFromUtc(instant) / 60;
}

void BackendHeaders::build(QObject *context, std::function<void(const HeaderList &)> done) const
{
    m_deviceIdentifier.resolve(context, [this, context, done = std::move(done)](const QString &deviceId) {
        // Captures done by copy because the token source may call finish later, after the outer
        // callback has returned.
        const auto finish = [this, deviceId, done](const QString &token) {
            // An empty token, meaning no signed-in user, puts the public API key in the bearer
            // slot.
            HeaderList headers{
                {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                {QByteArrayLiteral("x-device-id"), deviceId.toUtf8()},
                {QByteArrayLiteral("x-tz-offset"), QByteArray::number(timeZoneOffsetMinutes(m_clock.now()))},
                {QByteArrayLiteral("x-platform"), QByteArrayLiteral("linux")},
                {QByteArrayLiteral("Authorization"),
                 QByteArrayLiteral("Bearer ") + (token.isEmpty() ? m_config.publicKey() : token).toUtf8()},
            };
            const QString version = m_applicationInfo.shortVersion();
            if (!version.isEmpty())
                headers.append({QByteArrayLiteral("x-app-version"), version.toUtf8()});
            done(headers);
        };
        if (m_tokens == nullptr)
            finish({});
        else
            m_tokens->accessToken(context, finish);
    });
}

} // namespace quillmere::backend
