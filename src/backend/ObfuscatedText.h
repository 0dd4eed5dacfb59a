#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace quillmere::backend {

// The text of bytes that are valid UTF-8; an empty string for any other bytes.
[[nodiscard]] QString decodeUtf8OrEmpty(const QByteArray &bytes);

// A deployment value kept out of the binary's plain strings: a table of its UTF-8 bytes,
// each combined by exclusive-or with one constant, built at compile time.
template <std::size_t N> struct ObfuscatedText {
    static constexpr unsigned char kMask = 0x5A;
    std::array<unsigned char, N> bytes{};

    // The text again; empty when the bytes are not UTF-8.
    [[nodiscard]] QString decode() const
    {
        QByteArray plain(static_cast<qsizetype>(N), Qt::Uninitialized);
        for (std::size_t i = 0; i < N; ++i)
            plain[static_cast<qsizetype>(i)] = static_cast<char>(bytes[i] ^ kMask);
        return decodeUtf8OrEmpty(plain);
    }
};

// From a string literal, without its terminating zero.
template <std::size_t M> consteval ObfuscatedText<M - 1> obfuscate(const char (&text)[M])
{
    ObfuscatedText<M - 1> result;
    for (std::size_t i = 0; i + 1 < M; ++i)
        result.bytes[i] = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) ^ result.kMask);
    return result;
}

} // namespace quillmere::backend
