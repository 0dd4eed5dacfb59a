#pragma once

#include "AuthError.h"
#include "GoogleSignInError.h"
#include "ServiceError.h"

#include <optional>
#include <variant>

namespace quillmere::account {

// Why a sign-in step failed: the account service's own refusal, or the backend's or Google's error.
class AuthFailure {
public:
    // Implicit, so that any of the three can be passed where a failure is expected.
    AuthFailure(AuthError error) : m_error(error) {}
    AuthFailure(ServiceError error) : m_error(std::move(error)) {}
    AuthFailure(GoogleSignInError error) : m_error(std::move(error)) {}

    [[nodiscard]] std::optional<AuthError> authError() const;
    [[nodiscard]] std::optional<ServiceError> serviceError() const;
    [[nodiscard]] std::optional<GoogleSignInError> googleError() const;
    // What the user is shown.
    [[nodiscard]] QString description() const;

private:
    std::variant<AuthError, ServiceError, GoogleSignInError> m_error;
};

} // namespace quillmere::account
