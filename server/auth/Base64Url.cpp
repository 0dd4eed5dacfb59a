/*
 * Converts between bytes and unpadded base64url by streaming bits through a 32-bit buffer: encode
 * emits a character for every 6 bits, and decode emits a byte for every 8. Decode refuses anything
 * a strict encoder would not produce.
 */
#include "Base64Url.h"

#include <algorithm>
#include <cstdint>

namespace quillmere::server::auth::base64url {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Returns -1 for characters outside the alphabet, which decode and isAlphabet treat as rejection.
int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

} // namespace

std::string encode(std::string_view bytes)
{
    std::string out;
    // (n*4+2)/3 is the exact unpadded length; for example, 2 bytes give 3 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(alphabet[(buffer >> bits) & 0x3F]);
        }
    }
    // The last partial group is filled with zero bits on the right. For example, the single byte
    // 0xFF leaves 2 bits and encodes as "_w".
    if (bits > 0)
        out.push_back(alphabet[(buffer << (6 - bits)) & 0x3F]);
    return out;
}

std::optional<std::string> decode(std::string_view text)
{
    // A length of 1 mod 4 leaves a final character with only 6 bits, which is no whole byte, so no
    // encoding has that length.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = valueOf(c);
        if (value < 0)
            return std::nullopt;
        // Masking to 24 bits keeps the shifts from overflowing the buffer on long input.
        buffer = ((buffer << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Leftover bits must be zero, so that every byte string has exactly one encoding.
    if (bits > 0 && (buffer & ((1U << bits) - 1)) != 0)
        return std::nullopt;
    return out;
}

bool isAlphabet(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return valueOf(c) >= 0; });
}

} // namespace quillmere::server::auth::base64url
