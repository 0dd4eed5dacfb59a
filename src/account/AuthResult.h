#pragma once

#include "AuthFailure.h"
#include "AuthSession.h"

#include <variant>

namespace quillmere::account {

// The outcome of one sign-in step.
class AuthResult {
public:
    enum class Kind { signedIn, codeSent, failed, cancelled };

    [[nodiscard]] static AuthResult signedIn(AuthSession session) { return AuthResult(std::move(session)); }
    [[nodiscard]] static AuthResult codeSent(QString email) { return AuthResult(CodeSent{std::move(email)}); }
    [[nodiscard]] static AuthResult failed(AuthFailure failure) { return AuthResult(std::move(failure)); }
    [[nodiscard]] static AuthResult cancelled() { return AuthResult(Cancelled{}); }

    [[nodiscard]] Kind kind() const { return static_cast<Kind>(m_value.index()); }
    // The new session with signedIn.
    [[nodiscard]] std::optional<AuthSession> session() const;
    // The trimmed address with codeSent.
    [[nodiscard]] QString email() const;
    [[nodiscard]] std::optional<AuthFailure> failure() const;

private:
    struct CodeSent {
        QString email;
    };
    struct Cancelled {};
    // In the order of Kind.
    using Value = std::variant<AuthSession, CodeSent, AuthFailure, Cancelled>;
    explicit AuthResult(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

} // namespace quillmere::account
