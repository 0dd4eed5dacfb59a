#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quillmere::server::auth {

// A refusal as the client sees it: an HTTP status and the {"error","error_description"} pair.
struct ApiError {
    int status = 500;
    std::string error;
    std::string description;
};

namespace errors {
[[nodiscard]] ApiError invalidRequest(std::string description);
[[nodiscard]] ApiError invalidGrant(std::string description);
[[nodiscard]] ApiError invalidToken();
[[nodiscard]] ApiError codeInvalid();
[[nodiscard]] ApiError rateLimited();
[[nodiscard]] ApiError requestTooLarge();
[[nodiscard]] ApiError serverError(std::string description);
[[nodiscard]] ApiError unavailable(std::string description);
} // namespace errors

struct Done {};

// A value or the refusal that took its place.
template <typename T> class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(ApiError error) : m_state(std::move(error)) {}

    [[nodiscard]] bool ok() const { return std::holds_alternative<T>(m_state); }
    [[nodiscard]] const T &value() const { return std::get<T>(m_state); }
    [[nodiscard]] T &value() { return std::get<T>(m_state); }
    [[nodiscard]] const ApiError &error() const { return std::get<ApiError>(m_state); }

private:
    std::variant<T, ApiError> m_state;
};

} // namespace quillmere::server::auth
