#pragma once

#include <QJsonObject>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server::auth {

// A compact JWS split into its parts; nothing is verified yet.
struct ParsedJwt {
    QJsonObject header;
    QJsonObject payload;
    std::string signingInput; // "<header>.<payload>" exactly as received
    std::string signature;    // raw bytes
};

inline constexpr std::size_t maxJwtLength = 8192;

// nullopt unless the text is three base64url parts whose first two are JSON objects, the header names an
// algorithm and the signature is not empty.
[[nodiscard]] std::optional<ParsedJwt> parseJwt(std::string_view compact);

[[nodiscard]] std::string jwtSigningInput(const QJsonObject &header, const QJsonObject &payload);

} // namespace quillmere::server::auth
