/*
 * Turns User and Session values into the JSON objects sent to clients, with sessionJson nesting
 * userJson under "user".
 */
#include "SessionJson.h"

#include "JsonText.h"

#include <QDateTime>

namespace quillmere::server::auth {

using namespace Qt::Literals::StringLiterals;

QJsonObject userJson(const User &user)
{
    return QJsonObject{
        {"id"_L1, json::toQString(user.id)},
        {"email"_L1, json::toQString(user.email)},
        {"user_metadata"_L1, json::parseObject(user.metadataJson).value_or(QJsonObject())},
        {"created_at"_L1, QDateTime::fromMSecsSinceEpoch(user.createdAtMs, Qt::UTC).toString(Qt::ISODateWithMs)},
    };
}

QJsonObject sessionJson(const Session &session)
{
    return QJsonObject{
        {"access_token"_L1, json::toQString(session.accessToken)},
        {"token_type"_L1, "bearer"_L1},
        {"expires_in"_L1, static_cast<double>(session.expiresIn)},
        {"expires_at"_L1, static_cast<double>(session.expiresAt)},
        {"refresh_token"_L1, json::toQString(session.refreshToken)},
        {"user"_L1, userJson(session.user)},
    };
}

} // namespace quillmere::server::auth
