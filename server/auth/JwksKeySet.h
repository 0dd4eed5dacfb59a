#pragma once

#include <openssl/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server::auth {

// The RSA signing keys of a JWKS document, by key id.
class JwksKeySet {
public:
    // nullopt when the text is no JWKS document; keys that are not RSA signing keys of 2048 to 8192 bits are
    // skipped.
    [[nodiscard]] static std::optional<JwksKeySet> parse(std::string_view document);

    [[nodiscard]] bool contains(const std::string &kid) const;
    [[nodiscard]] std::size_t size() const { return m_keys.size(); }
    // True when the key `kid` verifies the RSASSA-PKCS1-v1_5 SHA-256 signature over input.
    [[nodiscard]] bool verifyRs256(const std::string &kid, std::string_view input, std::string_view signature) const;

private:
    std::map<std::string, std::shared_ptr<EVP_PKEY>, std::less<>> m_keys;
};

} // namespace quillmere::server::auth
