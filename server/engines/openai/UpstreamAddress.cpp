/*
 * Checks an OpenAI-compatible base URL and splits it into the origin and a path prefix, to which
 * the engine appends "/chat/completions".
 */
#include "UpstreamAddress.h"

#include <QUrl>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

std::optional<UpstreamAddress> UpstreamAddress::parse(const QString &url, QString *error)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    // error must point to a QString, because it is written on either failure.
    if (!parsed.isValid() || (scheme != "http"_L1 && scheme != "https"_L1) || parsed.host().isEmpty()) {
        *error = u"\"%1\" is not an http:// or https:// URL"_s.arg(url);
        return std::nullopt;
    }
    if (!parsed.userInfo().isEmpty() || parsed.hasQuery() || parsed.hasFragment()) {
        *error = u"the base URL must not carry credentials, a query or a fragment"_s;
        return std::nullopt;
    }
    const int port = parsed.port(scheme == "https"_L1 ? 443 : 80);
    // QUrl returns an IPv6 host without brackets, so they are put back for the URL.
    const QString host = parsed.host().contains(u':') ? u'[' + parsed.host() + u']' : parsed.host();
    const QString hostPort = u"%1://%2:%3"_s.arg(scheme, host).arg(port);

    QString path = parsed.path(QUrl::FullyEncoded);
    // Trailing slashes are removed: "/v1/" becomes "/v1", and "/" becomes empty, so joining never
    // gives a double slash.
    while (path.endsWith(u'/'))
        path.chop(1);
    return UpstreamAddress{hostPort.toStdString(), path.toStdString(), hostPort};
}

} // namespace quillmere::server
