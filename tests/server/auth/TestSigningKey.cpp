/*
 * Generates a fresh 2048-bit RSA key pair for each object so a test can publish the public half as
 * a JWK and sign compact JWS tokens with the private half, checking token verification end to end
 * without fetched keys. jwk reads the modulus and exponent through bigNumParam and
 * base64url-encodes them. jwksDocument wraps such JWKs into a key set. sign joins the encoded
 * header and payload, signs that text with SHA-256 and appends the encoded signature.
 */
#include "TestSigningKey.h"

#include <QJsonDocument>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

namespace quillmere::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the parameter as unsigned big-endian bytes with no leading zeros, which is what the JWK
// "n" and "e" members hold: an exponent of 65537 gives the three bytes 01 00 01, which base64Url
// turns into "AQAB".
QByteArray bigNumParam(EVP_PKEY *key, const char *name)
{
    BIGNUM *value = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &value) != 1)
        throw std::runtime_error("cannot read the test key");
    QByteArray bytes(BN_num_bytes(value), '\0');
    BN_bn2bin(value, reinterpret_cast<unsigned char *>(bytes.data()));
    BN_free(value);
    return bytes;
}

} // namespace

QByteArray base64Url(const QByteArray &bytes)
{
    // JWS and JWK use the URL-safe alphabet without padding, so "-" and "_" replace "+" and "/"
    // and no trailing "=" is added.
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray jwksDocument(const QJsonArray &keys)
{
    return QJsonDocument(QJsonObject{{"keys"_L1, keys}}).toJson();
}

TestSigningKey::TestSigningKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", std::size_t{2048}))
{
    if (!m_key)
        throw std::runtime_error("cannot make the test key");
}

TestSigningKey::~TestSigningKey()
{
    EVP_PKEY_free(m_key);
}

QJsonObject TestSigningKey::jwk(const QString &kid) const
{
    return QJsonObject{{"kty"_L1, "RSA"_L1},
                       {"use"_L1, "sig"_L1},
                       {"alg"_L1, "RS256"_L1},
                       {"kid"_L1, kid},
                       {"n"_L1, QString::fromLatin1(base64Url(bigNumParam(m_key, OSSL_PKEY_PARAM_RSA_N)))},
                       {"e"_L1, QString::fromLatin1(base64Url(bigNumParam(m_key, OSSL_PKEY_PARAM_RSA_E)))}};
}

std::string TestSigningKey::sign(const QJsonObject &header, const QJsonObject &payload) const
{
    // Compact JSON keeps whitespace out of the signed text, and the signature covers exactly these
    // two encoded parts joined by a dot.
    const QByteArray input = base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.' +
                             base64Url(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    std::size_t length = 0;
    std::vector<unsigned char> signature;
    // The first EVP_DigestSign call, with a null buffer, only reports the largest possible
    // signature size; the second call writes the signature and stores its real length back into
    // length.
    bool ok = EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, m_key) == 1 &&
              EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char *>(input.constData()),
                             static_cast<std::size_t>(input.size())) == 1;
    if (ok) {
        signature.resize(length);
        ok = EVP_DigestSign(context, signature.data(), &length,
                            reinterpret_cast<const unsigned char *>(input.constData()),
                            static_cast<std::size_t>(input.size())) == 1;
    }
    // The context is freed on both the success and the failure path before anything is thrown.
    EVP_MD_CTX_free(context);
    if (!ok)
        throw std::runtime_error("cannot sign with the test key");
    const QByteArray raw(reinterpret_cast<const char *>(signature.data()), static_cast<qsizetype>(length));
    return QByteArray(input + '.' + base64Url(raw)).toStdString();
}

} // namespace quillmere::testing
