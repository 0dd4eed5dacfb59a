#pragma once

#include <string>
#include <string_view>

namespace quillmere::server {

// Decides whether a request's credentials ("Authorization: Bearer …") may use the functions.
class RequestAuthorizer {
public:
    virtual ~RequestAuthorizer() = default;
    // `authorization` is the header's value, empty when it is missing.
    [[nodiscard]] virtual bool authorize(std::string_view authorization) const = 0;
};

// Accepts the deployment's public API key as the bearer token.
class PublicKeyAuthorizer : public RequestAuthorizer {
public:
    explicit PublicKeyAuthorizer(std::string publicKey);
    [[nodiscard]] bool authorize(std::string_view authorization) const override;

private:
    std::string m_expected; // "Bearer <key>"
};

} // namespace quillmere::server
