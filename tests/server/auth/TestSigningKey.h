#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <openssl/types.h>

#include <string>

namespace quillmere::testing {

// An RSA key made for the test, standing in for one of Google's signing keys.
class TestSigningKey {
public:
    TestSigningKey();
    ~TestSigningKey();
    TestSigningKey(const TestSigningKey &) = delete;
    TestSigningKey &operator=(const TestSigningKey &) = delete;

    // The public key as a JWK with that key id.
    [[nodiscard]] QJsonObject jwk(const QString &kid) const;
    // A compact JWS: header and payload as given, signed RS256 with this key.
    [[nodiscard]] std::string sign(const QJsonObject &header, const QJsonObject &payload) const;

private:
    EVP_PKEY *m_key = nullptr;
};

[[nodiscard]] QByteArray base64Url(const QByteArray &bytes);
[[nodiscard]] QByteArray jwksDocument(const QJsonArray &keys);

} // namespace quillmere::testing
