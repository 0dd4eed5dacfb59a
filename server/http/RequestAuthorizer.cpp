#include "RequestAuthorizer.h"

namespace quillmere::server {

PublicKeyAuthorizer::PublicKeyAuthorizer(std::string publicKey) : m_expected("Bearer " + std::move(publicKey))
{
}

bool PublicKeyAuthorizer::authorize(std::string_view authorization) const
{
    // The time taken must not tell how much of the key was right.
    unsigned char difference = authorization.size() == m_expected.size() ? 0 : 1;
    for (size_t i = 0; i < m_expected.size(); ++i) {
        const char given = i < authorization.size() ? authorization[i] : '\0';
        difference |= static_cast<unsigned char>(given ^ m_expected[i]);
    }
    return difference == 0;
}

} // namespace quillmere::server
