/*
 * Builds the fixed refusals of the auth API, each pairing an HTTP status with the error code the
 * client reads; some take their description from the caller, the others carry a set text.
 */
#include "ApiError.h"

namespace quillmere::server::auth::errors {

ApiError invalidRequest(std::string description)
{
    return {400, "invalid_request", std::move(description)};
}

ApiError invalidGrant(std::string description)
{
    return {400, "invalid_grant", std::move(description)};
}

ApiError invalidToken()
{
    return {401, "invalid_token", "The access token is missing, expired or revoked"};
}

ApiError codeInvalid()
{
    // One answer for a wrong, used, expired or exhausted code and for an unknown address.
    return {403, "otp_invalid", "The code is invalid or has expired"};
}

// The 429 answer for too many code requests within a window.
ApiError rateLimited()
{
    return {429, "over_request_rate_limit", "Too many code requests; try again later"};
}

ApiError requestTooLarge()
{
    return {413, "request_too_large", "The request body is too large"};
}

ApiError serverError(std::string description)
{
    return {500, "server_error", std::move(description)};
}

ApiError unavailable(std::string description)
{
    return {503, "temporarily_unavailable", std::move(description)};
}

} // namespace quillmere::server::auth::errors
