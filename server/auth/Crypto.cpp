/*
 * Wraps OpenSSL for random bytes, SHA-256, HMAC-SHA256 and constant-time comparison. randomDigits,
 * randomToken and newUuid all draw through randomBytes. A failing OpenSSL call becomes
 * std::runtime_error.
 */
#include "Crypto.h"

#include "Base64Url.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace quillmere::server::auth::crypto {

namespace {

const unsigned char *bytesOf(std::string_view data)
{
    return reinterpret_cast<const unsigned char *>(data.data());
}

} // namespace

std::string randomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // A count of zero skips the call and returns an empty string.
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("the random number generator failed");
    return bytes;
}

std::string randomDigits(int digits)
{
    std::uint32_t modulus = 1;
    for (int i = 0; i < digits; ++i)
        modulus *= 10;
    // Draws at or above the largest multiple of the modulus would favour small values: draw again.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % modulus);
    // For 6 digits the modulus is 1,000,000 and the limit is 4,294,967,295 - 967,295 =
    // 4,294,000,000. Below that limit every remainder is reached by the same number of draws.
    std::uint32_t draw = 0;
    do {
        const std::string bytes = randomBytes(sizeof draw);
        draw = 0;
        for (const char b : bytes)
            draw = (draw << 8) | static_cast<unsigned char>(b);
    } while (draw >= limit);
    std::string text = std::to_string(draw % modulus);
    // Pads on the left to the full width; for example, a draw ending in 42 with 6 digits gives
    // "000042".
    return std::string(static_cast<std::size_t>(digits) - text.size(), '0') + text;
}

std::string randomToken(std::size_t bytes)
{
    return base64url::encode(randomBytes(bytes));
}

std::string newUuid()
{
    std::string bytes = randomBytes(16);
    // Sets the version nibble of byte 6 to 4.
    bytes[6] = static_cast<char>((static_cast<unsigned char>(bytes[6]) & 0x0F) | 0x40);
    // Sets the top two bits of byte 8 to 10, the variant of RFC 4122 UUIDs.
    bytes[8] = static_cast<char>((static_cast<unsigned char>(bytes[8]) & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    std::array<char, 3> hex{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 hex digits, 36 characters
        // in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        std::snprintf(hex.data(), hex.size(), "%02x", static_cast<unsigned char>(bytes[i]));
        text.append(hex.data(), 2);
    }
    return text;
}

std::string sha256(std::string_view data)
{
    std::string digest(32, '\0');
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char *>(digest.data()), &length, EVP_sha256(),
                   nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

std::string hmacSha256(std::string_view key, std::string_view data)
{
    std::string mac(32, '\0');
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytesOf(data), data.size(),
             reinterpret_cast<unsigned char *>(mac.data()), &length) == nullptr ||
        length != mac.size())
        throw std::runtime_error("HMAC-SHA256 failed");
    return mac;
}

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    // Different lengths return false at once, so only the length can show in the timing.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace quillmere::server::auth::crypto
