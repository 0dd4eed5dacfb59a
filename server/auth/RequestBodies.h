#pragma once

#include "ApiError.h"

#include <string>
#include <string_view>

namespace quillmere::server::auth {

// The JSON bodies of the auth requests, read strictly: a body that is not one JSON object, a field of the
// wrong type or a value outside its narrow form is refused before anything is looked up or stored. Unknown
// fields are ignored.

struct OtpRequest {
    std::string email; // normalised
    bool createUser = true;
};
struct VerifyRequest {
    std::string email; // normalised
    std::string code;  // six ASCII digits
};
struct RefreshRequest {
    std::string refreshToken;
};
struct IdTokenRequest {
    std::string idToken;
};

[[nodiscard]] Result<OtpRequest> parseOtpRequest(std::string_view body);
[[nodiscard]] Result<VerifyRequest> parseVerifyRequest(std::string_view body);
[[nodiscard]] Result<RefreshRequest> parseRefreshRequest(std::string_view body);
[[nodiscard]] Result<IdTokenRequest> parseIdTokenRequest(std::string_view body);

[[nodiscard]] bool isOpaqueToken(std::string_view text);

} // namespace quillmere::server::auth
