// What reaches the account side from outside: a sign-in link handed to the application, and a
// session as the server (or the keyring) gives it. Whatever is accepted must be safe to send on
// and must read back unchanged.
//
// Input: the first byte picks the reader (even: sign-in link, odd: session JSON), the rest is its text.

#include "support/FuzzCheck.h"

#include "account/AuthSession.h"
#include "account/CallbackUrl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstddef>
#include <cstdint>

namespace {

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

void readLink(const QByteArray &text)
{
    using quillmere::fuzz::check;
    const std::optional<quillmere::account::CallbackUrl> link =
        quillmere::account::CallbackUrl::parse(QUrl(QString::fromUtf8(text)), kNow);
    if (!link)
        return;
    check(quillmere::account::AuthSession::isUsableToken(link->accessToken), "an accepted link's access token is safe");
    check(quillmere::account::AuthSession::isUsableToken(link->refreshToken),
          "an accepted link's refresh token is safe");
    check(link->expiresAt.isValid(), "an accepted link says when it expires");
}

void readSession(const QByteArray &text)
{
    using quillmere::fuzz::check;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return;
    const std::optional<quillmere::account::AuthSession> session =
        quillmere::account::AuthSession::fromJson(document.object(), kNow);
    if (!session)
        return;
    check(quillmere::account::AuthSession::isUsableToken(session->accessToken), "an accepted session's token is safe");
    const std::optional<quillmere::account::AuthSession> again =
        quillmere::account::AuthSession::fromJson(session->toJson(), kNow);
    check(again.has_value() && *again == *session, "a stored session reads back unchanged");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0)
        readLink(text);
    else
        readSession(text);
    return 0;
}
