/*
 * Splits a compact JWS into decoded header and payload objects, raw signature bytes and the
 * signing input, and rebuilds a signing input from a header and payload. parseJwt checks shape
 * only and leaves verification to its caller.
 */
#include "Jwt.h"

#include "Base64Url.h"
#include "JsonText.h"

namespace quillmere::server::auth {

using namespace Qt::Literals::StringLiterals;

std::optional<ParsedJwt> parseJwt(std::string_view compact)
{
    if (compact.size() > maxJwtLength)
        return std::nullopt;
    const std::size_t firstDot = compact.find('.');
    if (firstDot == std::string_view::npos)
        return std::nullopt;
    const std::size_t secondDot = compact.find('.', firstDot + 1);
    // Exactly two dots are accepted, so "a.b.c.d" is refused by the third-dot search.
    if (secondDot == std::string_view::npos || compact.find('.', secondDot + 1) != std::string_view::npos)
        return std::nullopt;

    const auto headerBytes = base64url::decode(compact.substr(0, firstDot));
    const auto payloadBytes = base64url::decode(compact.substr(firstDot + 1, secondDot - firstDot - 1));
    auto signature = base64url::decode(compact.substr(secondDot + 1));
    if (!headerBytes || !payloadBytes || !signature || signature->empty())
        return std::nullopt;

    auto header = json::parseObject(*headerBytes);
    auto payload = json::parseObject(*payloadBytes);
    if (!header || !payload || !header->value("alg"_L1).isString())
        return std::nullopt;
    // signingInput is the received text up to the second dot, not a re-encoding, so a signature is
    // checked against the exact bytes that were signed.
    return ParsedJwt{std::move(*header), std::move(*payload), std::string(compact.substr(0, secondDot)),
                     std::move(*signature)};
}

std::string jwtSigningInput(const QJsonObject &header, const QJsonObject &payload)
{
    // Built from serialized JSON, so the result matches a received token's signingInput only when
    // serialization yields the same bytes the sender encoded.
    return base64url::encode(json::serialize(header)) + '.' + base64url::encode(json::serialize(payload));
}

} // namespace quillmere::server::auth
