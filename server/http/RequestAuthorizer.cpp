/*
 * Holds the expected "Bearer <key>" header value and compares given headers against it; the
 * public-key authorizer turns a match into the empty account.
 */
#include "RequestAuthorizer.h"

namespace quillmere::server {

PublicKey::PublicKey(std::string key) : m_expected("Bearer " + std::move(key))
{
}

bool PublicKey::matches(std::string_view authorization) const
{
    // A length mismatch already fails, but the loop still runs over every expected byte and pads a
    // shorter value with '\0'. This ties the time to the key's length, not to where the first
    // difference is. Example: "Bearer x" against "Bearer key" flags the size, then XORs all ten
    // positions.
    unsigned char difference = authorization.size() == m_expected.size() ? 0 : 1;
    for (size_t i = 0; i < m_expected.size(); ++i) {
        const char given = i < authorization.size() ? authorization[i] : '\0';
        difference |= static_cast<unsigned char>(given ^ m_expected[i]);
    }
    return difference == 0;
}

asio::awaitable<std::optional<std::string>> PublicKeyAuthorizer::authorize(std::string authorization) const
{
    // The empty string says the public key names no account.
    co_return m_publicKey.matches(authorization) ? std::optional<std::string>(std::string()) : std::nullopt;
}

} // namespace quillmere::server
