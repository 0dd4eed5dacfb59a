#pragma once

#include <QString>

namespace quillmere::account {

// What the account service itself refuses, before or instead of asking the backend.
enum class AuthError {
    invalidEmail,
    invalidOTPCode,
    invalidCallbackURL,
    googleNotConfigured,
    googleNoIDToken,
};

// The user-facing text, localised.
[[nodiscard]] QString description(AuthError error);

} // namespace quillmere::account
