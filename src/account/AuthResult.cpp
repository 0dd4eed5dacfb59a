/*
 * Accessors that pull one alternative out of an AuthResult's variant, giving nullopt or an empty
 * string when the result is of another kind.
 */
#include "AuthResult.h"

namespace quillmere::account {

std::optional<AuthSession> AuthResult::session() const
{
    if (const auto *session = std::get_if<AuthSession>(&m_value))
        return *session;
    return std::nullopt;
}

QString AuthResult::email() const
{
    const auto *sent = std::get_if<CodeSent>(&m_value);
    return sent ? sent->email : QString();
}

std::optional<AuthFailure> AuthResult::failure() const
{
    if (const auto *failure = std::get_if<AuthFailure>(&m_value))
        return *failure;
    return std::nullopt;
}

} // namespace quillmere::account
