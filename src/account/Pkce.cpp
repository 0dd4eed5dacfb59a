/*
 * Produces the PKCE verifier, its S256 challenge and the state for one authorisation. The verifier
 * and state come from the system's random source, and all three are unpadded base64url.
 */
#include "Pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace quillmere::account {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray randomBase64Url()
{
    // 32 bytes give 43 base64url characters without padding, since 32 × 4 / 3 rounds up to 43.
    std::array<quint32, 8> words{}; // 32 bytes
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.data()), sizeof(words)).toBase64(kBase64Url);
}

} // namespace

Pkce Pkce::generate()
{
    Pkce pkce;
    pkce.verifier = randomBase64Url();
    pkce.challenge = challengeFor(pkce.verifier);
    pkce.state = randomBase64Url();
    return pkce;
}

QByteArray Pkce::challengeFor(const QByteArray &verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(kBase64Url);
}

} // namespace quillmere::account
