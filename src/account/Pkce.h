#pragma once

#include <QByteArray>

namespace quillmere::account {

// Proof Key for Code Exchange (RFC 7636, method S256) and the state value of one authorisation.
struct Pkce {
    QByteArray verifier;  // 43 characters of base64url from 32 random bytes
    QByteArray challenge; // base64url(SHA-256(verifier)), no padding
    QByteArray state;     // random, ties the redirect to this request

    // Fresh values from the system's secure random source.
    [[nodiscard]] static Pkce generate();
    [[nodiscard]] static QByteArray challengeFor(const QByteArray &verifier);
};

} // namespace quillmere::account
