/*
 * Reads the variant inside an AuthFailure: each accessor pulls out one alternative as an optional,
 * and description dispatches to whichever alternative is held.
 */
#include "AuthFailure.h"

namespace quillmere::account {

namespace {

// Copies the alternative T out of the variant when it is the one held and returns nullopt
// otherwise, so it never throws as std::get would.
template <typename T, typename Variant> std::optional<T> alternative(const Variant &variant)
{
    if (const T *value = std::get_if<T>(&variant))
        return *value;
    return std::nullopt;
}

} // namespace

std::optional<AuthError> AuthFailure::authError() const
{
    return alternative<AuthError>(m_error);
}

std::optional<ServiceError> AuthFailure::serviceError() const
{
    return alternative<ServiceError>(m_error);
}

std::optional<GoogleSignInError> AuthFailure::googleError() const
{
    return alternative<GoogleSignInError>(m_error);
}

QString AuthFailure::description() const
{
    return std::visit(
        [](const auto &error) {
            if constexpr (std::is_same_v<std::decay_t<decltype(error)>, AuthError>)
                return account::description(error);
            else
                return error.description();
        },
        m_error);
}

} // namespace quillmere::account
