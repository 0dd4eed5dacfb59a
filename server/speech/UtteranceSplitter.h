#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quillmere::server {

// Cuts a long recording into pieces no longer than a limit, each cut at the quietest moment shortly before the
// limit, so that the recogniser decodes bounded utterances and no word is split while there is a pause nearby.
class UtteranceSplitter {
public:
    struct Piece {
        std::size_t begin;
        std::size_t end;
        bool operator==(const Piece &) const = default;
    };

    // Lengths in samples: the longest piece, how far before that limit a cut may fall, the window whose
    // loudness is measured.
    UtteranceSplitter(std::size_t maxLength, std::size_t searchLength, std::size_t windowLength);

    [[nodiscard]] std::vector<Piece> split(std::span<const std::int16_t> samples) const;

private:
    std::size_t m_maxLength;
    std::size_t m_searchLength;
    std::size_t m_windowLength;
};

} // namespace quillmere::server
