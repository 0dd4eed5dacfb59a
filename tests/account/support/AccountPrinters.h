#pragma once

// Readable gtest failure messages for the account records (tokens shortened).

#include "account/AuthSession.h"

#include <ostream>

namespace quillmere::account {

inline void PrintTo(const AuthSession &session, std::ostream *os)
{
    *os << "AuthSession(" << session.user.email.value_or(QStringLiteral("no e-mail")).toStdString() << ", expires "
        << session.expiresAt.toString(Qt::ISODate).toStdString() << ", access "
        << session.accessToken.left(12).toStdString() << "…)";
}

} // namespace quillmere::account
