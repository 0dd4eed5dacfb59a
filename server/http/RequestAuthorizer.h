#pragma once

#include "net/Asio.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server {

// Decides whether a request's credentials ("Authorization: Bearer …") may use the functions.
class RequestAuthorizer {
public:
    virtual ~RequestAuthorizer() = default;
    // `authorization` is the header's value, empty when it is missing. nullopt: refused; otherwise the signed-in
    // account the credentials name, empty for the public key.
    virtual asio::awaitable<std::optional<std::string>> authorize(std::string authorization) const = 0;
};

// The credentials of the deployment's public API key.
class PublicKey {
public:
    explicit PublicKey(std::string key);
    // In time that does not tell how much of the key was right.
    [[nodiscard]] bool matches(std::string_view authorization) const;

private:
    std::string m_expected; // "Bearer <key>"
};

// Accepts the public API key as the bearer token.
class PublicKeyAuthorizer : public RequestAuthorizer {
public:
    explicit PublicKeyAuthorizer(std::string publicKey) : m_publicKey(std::move(publicKey)) {}
    asio::awaitable<std::optional<std::string>> authorize(std::string authorization) const override;

private:
    PublicKey m_publicKey;
};

} // namespace quillmere::server
