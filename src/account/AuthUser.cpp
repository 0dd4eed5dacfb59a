/*
 * Converts an account between the auth service's JSON and AuthUser. An object with an empty or
 * missing id is rejected, and email is kept only when non-empty, so an absent email stays absent
 * through toJson and fromJson.
 */
#include "AuthUser.h"

namespace quillmere::account {

using namespace Qt::StringLiterals;

std::optional<AuthUser> AuthUser::fromJson(const QJsonObject &object)
{
    const QString id = object.value("id"_L1).toString();
    if (id.isEmpty())
        return std::nullopt;
    AuthUser user{id, std::nullopt, object.value("user_metadata"_L1).toObject()};
    if (const QString email = object.value("email"_L1).toString(); !email.isEmpty())
        user.email = email;
    return user;
}

QJsonObject AuthUser::toJson() const
{
    QJsonObject object{{"id"_L1, id}, {"user_metadata"_L1, metadata}};
    if (email)
        object.insert("email"_L1, *email);
    return object;
}

} // namespace quillmere::account
