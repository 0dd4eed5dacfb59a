#pragma once

#include "Session.h"

#include <QJsonObject>

namespace quillmere::server::auth {

// {"id","email","user_metadata","created_at"}
[[nodiscard]] QJsonObject userJson(const User &user);
// {"access_token","token_type","expires_in","expires_at","refresh_token","user"}
[[nodiscard]] QJsonObject sessionJson(const Session &session);

} // namespace quillmere::server::auth
