#include "SessionAuthorizer.h"

#include "auth/AuthService.h"

namespace quillmere::server {

SessionAuthorizer::SessionAuthorizer(std::string publicKey) : m_publicKey(std::move(publicKey))
{
}

bool SessionAuthorizer::authorize(std::string_view authorization) const
{
    if (m_publicKey.authorize(authorization))
        return true;
    return m_accounts && auth::verifyAccessToken(*m_accounts, std::string(authorization)).has_value();
}

} // namespace quillmere::server
