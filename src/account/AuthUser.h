#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace quillmere::account {

// The account a session belongs to, as the auth service describes it.
struct AuthUser {
    QString id;
    std::optional<QString> email;
    QJsonObject metadata;

    // Null when the object has no user identifier.
    [[nodiscard]] static std::optional<AuthUser> fromJson(const QJsonObject &object);
    [[nodiscard]] QJsonObject toJson() const;

    friend bool operator==(const AuthUser &, const AuthUser &) = default;
};

} // namespace quillmere::account
