/*
 * Builds OpenSSL RSA public keys from a JWKS document and verifies RS256 signatures with them.
 * parse walks the keys array, and signingKey filters and base64url-decodes each entry.
 * rsaPublicKey turns the modulus and exponent bytes into an EVP_PKEY, which is stored in a map by
 * kid for verifyRs256 to look up. Keys are held by shared_ptr, so copies of a set share the same
 * OpenSSL objects.
 */
#include "JwksKeySet.h"

#include "Base64Url.h"
#include "JsonText.h"

#include <QJsonArray>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace quillmere::server::auth {

using namespace Qt::Literals::StringLiterals;

namespace {

// A document with more entries than this is refused as a whole, not trimmed.
constexpr qsizetype maxKeys = 64;

// Wraps an OpenSSL free function for unique_ptr, so each temporary is released on every return
// path.
template <auto Free> struct Deleter {
    template <typename T> void operator()(T *p) const { Free(p); }
};
using BigNum = std::unique_ptr<BIGNUM, Deleter<BN_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX_free>>;

BigNum bigNum(const std::string &bytes)
{
    // BN_bin2bn reads the bytes as a big-endian unsigned number, the form a decoded JWK n or e
    // takes. A null result is checked by rsaPublicKey.
    return BigNum(
        BN_bin2bn(reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()), nullptr));
}

std::shared_ptr<EVP_PKEY> rsaPublicKey(const std::string &modulus, const std::string &exponent)
{
    const BigNum n = bigNum(modulus);
    const BigNum e = bigNum(exponent);
    const ParamBuilder builder(OSSL_PARAM_BLD_new());
    if (!n || !e || !builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
        return nullptr;
    const Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY *key = nullptr;
    // Any failure returns before a key exists. Once EVP_PKEY_fromdata succeeds, the shared_ptr
    // owns the key and frees it with EVP_PKEY_free.
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return nullptr;
    return {key, EVP_PKEY_free};
}

std::optional<std::pair<std::string, std::shared_ptr<EVP_PKEY>>> signingKey(const QJsonObject &jwk)
{
    const auto kid = json::stringField(jwk, "kid"_L1);
    const auto n = json::stringField(jwk, "n"_L1);
    const auto e = json::stringField(jwk, "e"_L1);
    const QJsonValue use = jwk.value("use"_L1);
    const QJsonValue alg = jwk.value("alg"_L1);
    // use and alg may be absent, but when present they must be "sig" and "RS256". A missing or
    // empty kid drops the key, since it could never be looked up.
    if (jwk.value("kty"_L1).toString() != "RSA"_L1 || !kid || kid->empty() || !n || !e ||
        (!use.isUndefined() && use.toString() != "sig"_L1) || (!alg.isUndefined() && alg.toString() != "RS256"_L1))
        return std::nullopt;
    const auto modulus = base64url::decode(*n);
    const auto exponent = base64url::decode(*e);
    // 2048 to 8192 bits; the exponent fits a machine word.
    if (!modulus || modulus->size() < 256 || modulus->size() > 1024 || !exponent || exponent->empty() ||
        exponent->size() > 8)
        return std::nullopt;
    auto key = rsaPublicKey(*modulus, *exponent);
    if (!key)
        return std::nullopt;
    return std::make_pair(*kid, std::move(key));
}

} // namespace

std::optional<JwksKeySet> JwksKeySet::parse(std::string_view document)
{
    const auto object = json::parseObject(document);
    if (!object || !object->value("keys"_L1).isArray())
        return std::nullopt;
    const QJsonArray keys = object->value("keys"_L1).toArray();
    if (keys.size() > maxKeys)
        return std::nullopt;
    JwksKeySet set;
    for (const auto &entry : keys) {
        // Unusable entries are skipped, so a document with none left still parses, to an empty
        // set. With a duplicate kid, map insert keeps the first.
        if (auto key = signingKey(entry.toObject()))
            set.m_keys.insert(std::move(*key));
    }
    return set;
}

bool JwksKeySet::contains(const std::string &kid) const
{
    return m_keys.find(kid) != m_keys.end();
}

bool JwksKeySet::verifyRs256(const std::string &kid, std::string_view input, std::string_view signature) const
{
    const auto found = m_keys.find(kid);
    if (found == m_keys.end())
        return false;
    const DigestContext context(EVP_MD_CTX_new());
    // EVP_DigestVerify hashes input with SHA-256 and checks the signature in one call. An unknown
    // kid has already returned false.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, found->second.get()) == 1 &&
           EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char *>(input.data()), input.size()) == 1;
}

} // namespace quillmere::server::auth
