/*
 * Splits a sample sequence into consecutive pieces of at most the maximum length. Each cut falls
 * in the middle of the lowest-energy window inside the search range just before the limit. The
 * final piece is whatever remains after the last cut.
 */
#include "UtteranceSplitter.h"

#include <algorithm>
#include <limits>

namespace quillmere::server {

// Clamps the lengths so split always advances: maxLength is at least 1, searchLength at most
// maxLength, and windowLength between 1 and searchLength, or exactly 1 when searchLength is 0.
UtteranceSplitter::UtteranceSplitter(std::size_t maxLength, std::size_t searchLength, std::size_t windowLength)
    : m_maxLength(std::max<std::size_t>(maxLength, 1)), m_searchLength(std::min(searchLength, m_maxLength)),
      m_windowLength(std::clamp<std::size_t>(windowLength, 1, std::max<std::size_t>(m_searchLength, 1)))
{
}

std::vector<UtteranceSplitter::Piece> UtteranceSplitter::split(std::span<const std::int16_t> samples) const
{
    std::vector<Piece> pieces;
    std::size_t begin = 0;
    while (samples.size() - begin > m_maxLength) {
        const std::size_t limit = begin + m_maxLength;
        std::size_t cut = limit;
        double quietest = std::numeric_limits<double>::max();
        // Windows step forward from limit - searchLength. With max 16000, search 4000 and window
        // 400, the windows starting from begin 0 begin at 12000, 12400, ..., 15600. If no window
        // fits, cut stays at limit.
        for (std::size_t window = limit - m_searchLength; window + m_windowLength <= limit; window += m_windowLength) {
            double energy = 0;
            for (std::size_t i = window; i < window + m_windowLength; ++i) {
                energy += static_cast<double>(samples[i]) * samples[i];
            }
            if (energy <= quietest) { // on a tie the later window keeps the piece longer
                quietest = energy;
                cut = window + m_windowLength / 2;
            }
        }
        // With a one-sample window and a search range equal to the limit, the cut could land on
        // begin itself. Forcing at least one sample keeps the loop advancing.
        cut = std::max(cut, begin + 1);
        pieces.push_back({begin, cut});
        begin = cut;
    }
    if (begin < samples.size()) {
        pieces.push_back({begin, samples.size()});
    }
    return pieces;
}

} // namespace quillmere::server
