// Which words of a proofread result are corrections: the ranges of the result's words that are not
// part of a longest common subsequence of the two texts' words, taken as the straight
// longest-common-subsequence table's walk from the end would take them (ties included).
//
// The straight table costs a cell per pair of words: 733 ms and 144 MB for two texts of 6,000 words
// on the machines we measure on, too slow for a panel that shows the result as it arrives. Here the
// table's rows are bit vectors (one bit per word of the result, 64 words per machine word) computed
// over the reversed texts, so a row costs a few machine operations per 64 words; only a band of
// diagonals around the two ends is computed, its width proven wide enough from the first pass's
// bound on the common length (a second, wider pass when it is not); every 64th row is kept and the
// walk recomputes the rows in between. Words are compared through small integer ids, spellings
// that are canonically equivalent getting the same id. 6,000 words with 2 % changed take about
// 0.5 ms in under 1 MB (bench/panel). The tests check every range against the straight table,
// over thousands of generated texts.

#include "ProofreadDiff.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace quillmere::panel::ProofreadDiff {

namespace {

// Rows times their 64-bit words for one band (some 10 ms of work at most): a band as wide as the
// whole text fits about 11,000 × 11,000 words, far beyond any selection; above it the comparison
// is skipped rather than stall the panel.
constexpr qsizetype kMaxRowWords = qsizetype(1) << 22;

// How far the first band reaches off the diagonals of the two ends: a light proofread stays well
// inside it, and a wider band is only computed when this one proves too narrow.
constexpr qsizetype kFirstReach = 128;

constexpr bool isWhitespace(char16_t unit)
{
    // Most units are letters: one comparison sends them on.
    if (unit > 0x20)
        return unit == 0x00A0 || unit == 0x2028 || unit == 0x2029;
    return unit == 0x20 || unit == 0x09 || unit == 0x0A || unit == 0x0D;
}

// Calls visit with the range of each word of text, in order.
template <typename Visit> void forEachWord(QStringView text, Visit &&visit)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (;;) {
        while (i < size && isWhitespace(units[i]))
            ++i;
        if (i == size)
            return;
        qsizetype j = i + 1;
        // Four units at a time while all are plain ASCII above space, as most of a word is.
        for (std::uint64_t chunk; j + 4 <= size; j += 4) {
            std::memcpy(&chunk, units + j, sizeof chunk);
            constexpr std::uint64_t kSpaces = 0x0021002100210021u;
            constexpr std::uint64_t kLaneTops = 0x8000800080008000u;
            constexpr std::uint64_t kAboveAscii = 0xFF80FF80FF80FF80u;
            if ((((chunk - kSpaces) & ~chunk & kLaneTops) | (chunk & kAboveAscii)) != 0)
                break;
        }
        while (j < size && !isWhitespace(units[j]))
            ++j;
        visit(TextRange{i, j - i});
        i = j;
    }
}

// Up to four UTF-16 units as one integer, the rest zero.
inline std::uint64_t unitsAt(const char16_t *units, qsizetype count)
{
    std::uint64_t chunk = 0;
    for (qsizetype i = 0; i < count; ++i)
        chunk |= std::uint64_t(units[i]) << (16 * i);
    return chunk;
}

// Equal code units, four at a time: most words are short.
inline bool sameUnits(QStringView x, QStringView y)
{
    const qsizetype size = x.size();
    if (size != y.size())
        return false;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t xChunk;
        std::uint64_t yChunk;
        std::memcpy(&xChunk, x.utf16() + i, sizeof xChunk);
        std::memcpy(&yChunk, y.utf16() + i, sizeof yChunk);
        if (xChunk != yChunk)
            return false;
    }
    return unitsAt(x.utf16() + i, size - i) == unitsAt(y.utf16() + i, size - i);
}

// Words to small integers, canonically equivalent spellings to the same one. Open addressing over
// views of the texts; only a spelling met for the first time that is not plain ASCII is normalised,
// so repeated words cost one hash and one comparison.
class WordIds {
public:
    explicit WordIds(qsizetype expectedWords)
    {
        // Texts repeat their words: room for all of them at half load is rarely needed.
        std::size_t capacity = 64;
        while (capacity < std::size_t(expectedWords))
            capacity *= 2;
        m_slots.assign(capacity, -1);
    }

    int idOf(QStringView word)
    {
        const Hashed hashed = hashOf(word);
        const std::size_t slot = find(word, hashed.value);
        if (m_slots[slot] >= 0)
            return m_spellings[std::size_t(m_slots[slot])].id;
        return addSpelling(slot, word, hashed);
    }

    int count() const { return m_count; }

private:
    struct Hashed {
        std::uint64_t value;
        bool ascii;
    };

    struct Spelling {
        QStringView text;
        std::uint64_t hash;
        int id;
    };

    // Four units at a time; bits above 0x7F of any unit mark the word as not plain ASCII.
    static Hashed hashOf(QStringView word)
    {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
        constexpr std::uint64_t kHighBits = 0xFF80FF80FF80FF80u;
        const char16_t *units = word.utf16();
        const qsizetype size = word.size();
        std::uint64_t value = std::uint64_t(size) * kMultiplier;
        std::uint64_t seen = 0;
        qsizetype i = 0;
        for (; i + 4 <= size; i += 4) {
            std::uint64_t chunk;
            std::memcpy(&chunk, units + i, sizeof chunk);
            seen |= chunk;
            value = (value ^ chunk) * kMultiplier;
            value ^= value >> 32;
        }
        if (i < size) {
            const std::uint64_t chunk = unitsAt(units + i, size - i);
            seen |= chunk;
            value = (value ^ chunk) * kMultiplier;
        }
        value ^= value >> 29;
        value *= kMultiplier;
        value ^= value >> 32;
        return {value, (seen & kHighBits) == 0};
    }

    // The slot holding word, or the empty slot where it belongs.
    std::size_t find(QStringView word, std::uint64_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const int index = m_slots[slot];
            if (index < 0)
                return slot;
            const Spelling &spelling = m_spellings[std::size_t(index)];
            if (spelling.hash == hash && sameUnits(spelling.text, word))
                return slot;
        }
    }

    // A spelling met for the first time, into the empty slot where it belongs.
    int addSpelling(std::size_t slot, QStringView word, Hashed hashed)
    {
        if (hashed.ascii)
            return add(slot, word, hashed.value, m_count++);
        // Plain ASCII is its own normal form; anything else meets its equivalents through it.
        QString normal = word.toString().normalized(QString::NormalizationForm_C);
        if (normal == word)
            return add(slot, word, hashed.value, m_count++);
        m_normalized.push_back(std::move(normal));
        const int id = idOf(m_normalized.back());
        // The normal form may have grown the table.
        return add(find(word, hashed.value), word, hashed.value, id);
    }

    int add(std::size_t slot, QStringView word, std::uint64_t hash, int id)
    {
        m_slots[slot] = int(m_spellings.size());
        m_spellings.push_back({word, hash, id});
        if (m_spellings.size() * 2 > m_slots.size())
            grow();
        return id;
    }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, -1);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t index = 0; index < m_spellings.size(); ++index) {
            std::size_t slot = m_spellings[index].hash & mask;
            while (m_slots[slot] >= 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = int(index);
        }
    }

    std::vector<int> m_slots; // indices into m_spellings, -1 when free
    std::vector<Spelling> m_spellings;
    // Views of normal forms point into these; a moved QString keeps its characters in place.
    std::vector<QString> m_normalized;
    int m_count = 0;
};

// The ids of the sent text's words. Mostly a sent word is the corrected word at the same place,
// give or take the words added or dropped before it, so that one is compared first; only the
// rest are looked up, and a looked-up word found a few places off sets the step anew.
std::vector<int> sentWordIds(QStringView before, QStringView after, const std::vector<TextRange> &afterWords,
                             const std::vector<int> &afterIds, WordIds &ids, std::vector<TextRange> &beforeWords)
{
    constexpr qsizetype kResyncReach = 8;
    const qsizetype afterCount = qsizetype(afterWords.size());
    std::vector<int> result;
    result.reserve(afterWords.size());
    qsizetype offset = 0; // of the corrected word against the sent one
    forEachWord(before, [&](TextRange range) {
        beforeWords.push_back(range);
        const QStringView word = before.sliced(range.location, range.length);
        const qsizetype at = qsizetype(result.size()) + offset;
        if (at >= 0 && at < afterCount) {
            const TextRange &afterRange = afterWords[std::size_t(at)];
            if (sameUnits(word, after.sliced(afterRange.location, afterRange.length))) {
                result.push_back(afterIds[std::size_t(at)]);
                return;
            }
        }
        const int id = ids.idOf(word);
        result.push_back(id);
        for (qsizetype step = 1; step <= kResyncReach; ++step) {
            if (at + step >= 0 && at + step < afterCount && afterIds[std::size_t(at + step)] == id) {
                offset += step;
                return;
            }
            if (at - step >= 0 && at - step < afterCount && afterIds[std::size_t(at - step)] == id) {
                offset -= step;
                return;
            }
        }
    });
    return result;
}

// Bits [0, count) of row that are set. The popcnt clone spares the library's bit-counting loop on
// the machines that have the instruction.
__attribute__((target_clones("popcnt", "default"))) qsizetype popcountPrefix(const std::uint64_t *row, qsizetype count)
{
    qsizetype total = 0;
    const qsizetype whole = count / 64;
    for (qsizetype w = 0; w < whole; ++w)
        total += std::popcount(row[w]);
    if (const qsizetype rest = count % 64)
        total += std::popcount(row[whole] & ((std::uint64_t(1) << rest) - 1));
    return total;
}

// One word of a multi-word addition.
inline unsigned char addWithCarry(std::uint64_t x, std::uint64_t y, unsigned char carryIn, std::uint64_t &sum)
{
#if defined(__x86_64__)
    unsigned long long result;
    const unsigned char carryOut = _addcarry_u64(carryIn, x, y, &result);
    sum = result;
    return carryOut;
#else
    const std::uint64_t partial = x + y;
    sum = partial + carryIn;
    return (partial < x) | (sum < partial);
#endif
}

// Where each word occurs in reversed b, as 64-bit blocks with their bit masks, by word and in
// block order: a word's masks take no more room than its occurrences.
class MatchBlocks {
public:
    struct Block {
        qsizetype index;
        std::uint64_t bits;
    };

    MatchBlocks(const int *b, qsizetype n, int symbolCount)
        : m_begin(std::size_t(symbolCount) + 1, 0), m_end(std::size_t(symbolCount), 0), m_blocks(std::size_t(n))
    {
        for (qsizetype j = 0; j < n; ++j)
            ++m_begin[std::size_t(b[j]) + 1];
        for (std::size_t s = 1; s < m_begin.size(); ++s)
            m_begin[s] += m_begin[s - 1];
        std::copy(m_begin.begin(), m_begin.end() - 1, m_end.begin());
        for (qsizetype q = 0; q < n; ++q) {
            const std::size_t symbol = std::size_t(b[n - 1 - q]);
            const qsizetype index = q / 64;
            const std::uint64_t bit = std::uint64_t(1) << (q % 64);
            qsizetype &end = m_end[symbol];
            if (end > m_begin[symbol] && m_blocks[std::size_t(end - 1)].index == index)
                m_blocks[std::size_t(end - 1)].bits |= bit;
            else
                m_blocks[std::size_t(end++)] = {index, bit};
        }
    }

    // The first block of every word, to be moved on from there.
    std::vector<const Block *> firstBlocks() const
    {
        std::vector<const Block *> blocks(m_end.size());
        for (std::size_t s = 0; s < blocks.size(); ++s)
            blocks[s] = m_blocks.data() + m_begin[s];
        return blocks;
    }
    const Block *end(int symbol) const { return m_blocks.data() + m_end[std::size_t(symbol)]; }

private:
    std::vector<qsizetype> m_begin;
    std::vector<qsizetype> m_end;
    std::vector<Block> m_blocks;
};

// The 64-bit blocks [first, last] of a row that are computed.
struct BlockSpan {
    qsizetype first;
    qsizetype last;
};

// The diagonals (i - j) the rows cover: those of both ends, widened by reach on either side.
struct Band {
    qsizetype m;
    qsizetype n;
    qsizetype reach;

    qsizetype low() const { return std::min<qsizetype>(0, m - n) - reach; }
    qsizetype high() const { return std::max<qsizetype>(0, m - n) + reach; }
    // 64-bit words a row needs at most.
    qsizetype rowWords() const { return std::min((n + 63) / 64, (high() - low()) / 64 + 2); }

    // Row k covers t in [k + low - (m - n), k + high - (m - n)], less one below for the neighbour
    // the walk reads; both ends move up by one block at most from row to row, as the carries do.
    // None above top.
    BlockSpan blocks(qsizetype k, qsizetype top = std::numeric_limits<qsizetype>::max()) const
    {
        const qsizetype from = std::clamp<qsizetype>(k + low() - (m - n), 0, n);
        const qsizetype to = std::clamp<qsizetype>(k + high() - (m - n), 0, n);
        return {std::max<qsizetype>(0, from - 1) / 64, std::min(top, std::max<qsizetype>(0, to - 1) / 64)};
    }
};

// Bit-parallel LCS over both texts reversed, one row at a time in one working row indexed by
// block: row k holds, for the last k words of a against the last t words of b,
// L(k, t) = L(k, t - 1) + 1 unless bit t - 1 is set. Only the blocks of the band are computed;
// outside them L is taken to rise by one per word below and to stay flat above. Those guesses
// never exceed the true lengths, so every length read is a lower bound, and it is exact wherever
// a longest path from it to the end stays inside the band.
class BandRowStepper {
public:
    BandRowStepper(const int *a, const MatchBlocks &matches, const Band &band)
        : m_a(a), m_matches(matches), m_band(band),
          m_row(std::make_unique_for_overwrite<std::uint64_t[]>(std::size_t((band.n + 63) / 64))),
          m_firstMatch(std::size_t(band.m) + 1)
    {
        // A word's next match block only moves up with the rows.
        std::vector<const MatchBlocks::Block *> next = matches.firstBlocks();
        for (qsizetype k = 1; k <= band.m; ++k) {
            const int symbol = a[band.m - k];
            const MatchBlocks::Block *&match = next[std::size_t(symbol)];
            const qsizetype first = band.blocks(k).first;
            while (match != matches.end(symbol) && match->index < first)
                ++match;
            m_firstMatch[std::size_t(k)] = match;
        }
    }

    std::uint64_t *row() const { return m_row.get(); }

    // Turns the working row from row k - 1 into row k and returns its base, L(k, 64 × first).
    // A block left below passes its length on to the base, and row k takes that length at its
    // first block, as with one word less of a (a lower bound), so the carry starts from nothing;
    // a block new above is flat. Between the blocks where the word matches the row only changes
    // where a carry runs on: it passes set words and stops at the first clear bit. Blocks above
    // top are left out; the carries only go up, so those below come out the same.
    qsizetype advance(qsizetype k, qsizetype base, qsizetype top)
    {
        std::uint64_t *row = m_row.get();
        const BlockSpan previous = m_band.blocks(k - 1, top);
        const BlockSpan span = m_band.blocks(k, top);
        if (span.first > previous.first)
            base += 64 - std::popcount(row[previous.first]);
        if (span.last > previous.last)
            row[span.last] = ~std::uint64_t(0);
        const auto carryUpTo = [&](qsizetype from, qsizetype to) {
            while (from < to && row[from] == ~std::uint64_t(0))
                ++from;
            if (from == to)
                return true;
            row[from] |= row[from] + 1;
            return false;
        };
        const MatchBlocks::Block *end = m_matches.end(m_a[m_band.m - k]);
        unsigned char carry = 0;
        qsizetype w = span.first;
        for (const MatchBlocks::Block *match = m_firstMatch[std::size_t(k)]; match != end && match->index <= span.last;
             ++match) {
            // Next to the last block (a frequent word) the carry goes straight on.
            if (match->index != w && carry)
                carry = carryUpTo(w, match->index);
            w = match->index;
            const std::uint64_t v = row[w];
            std::uint64_t sum;
            carry = addWithCarry(v, v & match->bits, carry, sum);
            row[w++] = sum | (v & ~match->bits);
        }
        if (carry)
            carryUpTo(w, span.last + 1);
        return base;
    }

private:
    const int *m_a;
    const MatchBlocks &m_matches;
    Band m_band;
    std::unique_ptr<std::uint64_t[]> m_row;
    std::vector<const MatchBlocks::Block *> m_firstMatch;
};

// The rows of a band for the walk, which reads them from the last one back. Every 64th row is
// kept; the rows between two kept ones are made again when the walk gets there. That keeps the
// memory to a few pages, which costs less than first touching a table of all the rows.
class BandedLcsRows {
public:
    BandedLcsRows(const int *a, const MatchBlocks &matches, const Band &band)
        : m_band(band), m_stepper(a, matches, band), m_stride(band.rowWords()),
          m_checkpoints(
              std::make_unique_for_overwrite<std::uint64_t[]>(std::size_t((band.m / kSegmentRows + 1) * m_stride))),
          m_checkpointBases(std::size_t(band.m / kSegmentRows) + 1),
          m_segment(std::make_unique_for_overwrite<std::uint64_t[]>(std::size_t((kSegmentRows + 1) * m_stride)))
    {
        std::uint64_t *row = m_stepper.row();
        const BlockSpan start = band.blocks(0);
        std::fill(row + start.first, row + start.last + 1, ~std::uint64_t(0));
        qsizetype base = 0;
        for (qsizetype k = 0;; ++k) {
            const BlockSpan span = band.blocks(k);
            if (k % kSegmentRows == 0) {
                std::copy(row + span.first, row + span.last + 1, checkpoint(k / kSegmentRows));
                m_checkpointBases[std::size_t(k / kSegmentRows)] = base;
            }
            if (k == band.m) {
                m_length = lengthIn(row + span.first, span, base, band.n);
                return;
            }
            base = m_stepper.advance(k + 1, base, std::numeric_limits<qsizetype>::max());
        }
    }

    // L(m, n), the length the band finds for the whole texts.
    qsizetype length() const { return m_length; }

    // L(k, t), a lower bound of the LCS length of the last k words of a and the last t of b.
    qsizetype lcs(qsizetype k, qsizetype t)
    {
        const std::uint64_t *row = loadedRow(k, t);
        return lengthIn(row, m_band.blocks(k), baseOf(k), t);
    }

    // Whether L(k, q + 1) == L(k, q), read as lcs() reads the row.
    bool flatAt(qsizetype k, qsizetype q)
    {
        const BlockSpan span = m_band.blocks(k);
        if (q < span.first * 64)
            return false;
        if (q >= (span.last + 1) * 64)
            return true;
        const qsizetype bit = q - span.first * 64;
        return (loadedRow(k, q + 1)[bit / 64] >> (bit % 64)) & 1;
    }

private:
    static constexpr qsizetype kSegmentRows = 64;

    // L(k, t) of a row, stored from its first block, whose first block starts at length base.
    static qsizetype lengthIn(const std::uint64_t *row, BlockSpan span, qsizetype base, qsizetype t)
    {
        const qsizetype first = span.first * 64;
        if (t <= first)
            return base - (first - t);
        const qsizetype counted = std::min(t, (span.last + 1) * 64) - first;
        return base + counted - popcountPrefix(row, counted);
    }

    std::uint64_t *checkpoint(qsizetype index) const { return m_checkpoints.get() + index * m_stride; }

    // Row k with its bits below t, made again from the kept row below it unless it is at hand.
    // The segment of rows (64s, 64s + 64] starts at kept row 64s, so a row and the one below it
    // are at hand together; as the walk only moves down and to fewer words of b, the segment is
    // made up to the block that the first read needs.
    const std::uint64_t *loadedRow(qsizetype k, qsizetype t)
    {
        if (m_segmentStart < 0 || k < m_segmentStart || k > m_segmentStart + kSegmentRows ||
            (t - 1) / 64 > m_segmentTop) {
            const qsizetype index = std::max<qsizetype>(0, k - 1) / kSegmentRows;
            m_segmentStart = index * kSegmentRows;
            const qsizetype rows = std::min(kSegmentRows, m_band.m - m_segmentStart);
            // Each row's base needs its first block and the one below.
            m_segmentTop = std::max((t - 1) / 64, m_band.blocks(m_segmentStart + rows).first);
            std::uint64_t *row = m_stepper.row();
            const BlockSpan start = m_band.blocks(m_segmentStart, m_segmentTop);
            const qsizetype words = start.last - start.first + 1;
            std::copy(checkpoint(index), checkpoint(index) + words, m_segment.get());
            std::copy(checkpoint(index), checkpoint(index) + words, row + start.first);
            qsizetype base = m_checkpointBases[std::size_t(index)];
            m_segmentBases[0] = base;
            for (qsizetype r = 1; r <= rows; ++r) {
                base = m_stepper.advance(m_segmentStart + r, base, m_segmentTop);
                const BlockSpan span = m_band.blocks(m_segmentStart + r, m_segmentTop);
                std::copy(row + span.first, row + span.last + 1, m_segment.get() + r * m_stride);
                m_segmentBases[std::size_t(r)] = base;
            }
        }
        return m_segment.get() + (k - m_segmentStart) * m_stride;
    }

    // Base of a row that loadedRow() has at hand.
    qsizetype baseOf(qsizetype k) const { return m_segmentBases[std::size_t(k - m_segmentStart)]; }

    Band m_band;
    BandRowStepper m_stepper;
    qsizetype m_stride;
    std::unique_ptr<std::uint64_t[]> m_checkpoints;
    std::vector<qsizetype> m_checkpointBases;
    std::unique_ptr<std::uint64_t[]> m_segment;
    std::array<qsizetype, kSegmentRows + 1> m_segmentBases{};
    qsizetype m_segmentStart = -1; // none yet
    qsizetype m_segmentTop = 0;    // the last block made
    qsizetype m_length = 0;
};

// Marks in matchOf the words of b that the walk over the rows keeps with the word of a they match
// (offset by aBase), starting at (0, 0): equal words are kept; otherwise it steps in b only when L[i + 1][j] < L[i][j +
// 1], L[i][j] being lcs(m - i, n - j). Every cell of the walk lies on a longest path, so its length is exact when the
// band holds every longest path. Of the two neighbours at a mismatch one is on a longest path and exact; the other is
// exact too on a tie, and otherwise its true length, so its bound too, is below. So each step is the table's step.
void walk(const int *a, qsizetype m, const int *b, qsizetype n, BandedLcsRows &rows, qsizetype aBase,
          qsizetype *matchOf)
{
    // At (i, j), with t = n - j words of b left: here is L[i][j], kept step by step; below is
    // L[i + 1][j], counted afresh only at a mismatch that follows a step in a, which keeps long
    // runs of equal words free of popcounts.
    qsizetype i = 0;
    qsizetype j = 0;
    qsizetype t = n;
    qsizetype here = rows.length();
    qsizetype below = 0;
    bool belowKnown = false;
    while (i < m && j < n) {
        if (a[i] == b[j]) {
            matchOf[j] = aBase + i;
            --here;
            ++i;
            ++j;
            --t;
            belowKnown = false;
            continue;
        }
        if (!belowKnown) {
            below = rows.lcs(m - i - 1, t);
            belowKnown = true;
        }
        const bool rightSame = rows.flatAt(m - i, t - 1);
        if (below < here - !rightSame) {
            here -= !rightSame;
            below -= !rows.flatAt(m - i - 1, t - 1);
            ++j;
            --t;
        } else {
            here = below;
            ++i;
            belowKnown = false;
        }
    }
}

// Marks in matchOf the words of b that the straight table walk keeps, with the word of a each one
// matches (notKept for the others), a and b being word ids. False when the comparison is too large. The common prefix
// is kept as the walk would. For the rest a first band is tried: its LCS length L bounds the indel distance D = m + n -
// 2L from above, and every longest path stays within (D - |m - n|) / 2 diagonals of the ends' diagonals, so a band that
// reaches that far walks exactly: the first one, or else a second one made that wide.
bool markKept(const std::vector<int> &aAll, const std::vector<int> &bAll, int symbolCount,
              std::vector<qsizetype> &matchOf)
{
    const qsizetype common = [&] {
        qsizetype p = 0;
        while (p < qsizetype(aAll.size()) && p < qsizetype(bAll.size()) && aAll[p] == bAll[p])
            ++p;
        return p;
    }();
    for (qsizetype p = 0; p < common; ++p)
        matchOf[std::size_t(p)] = p;
    const int *a = aAll.data() + common;
    const int *b = bAll.data() + common;
    const qsizetype m = qsizetype(aAll.size()) - common;
    const qsizetype n = qsizetype(bAll.size()) - common;
    if (m == 0 || n == 0)
        return true;

    const MatchBlocks matches(b, n, symbolCount);
    const qsizetype wholeWidth = std::min(m, n); // a reach that covers the whole table
    Band band{m, n, std::min(kFirstReach, wholeWidth)};
    for (;;) {
        if ((m + 1) * band.rowWords() > kMaxRowWords)
            return false;
        BandedLcsRows rows(a, matches, band);
        const qsizetype needed = wholeWidth - rows.length();
        if (needed <= band.reach) {
            walk(a, m, b, n, rows, common, matchOf.data() + common);
            return true;
        }
        band.reach = needed;
    }
}

} // namespace

QList<Token> tokens(const QString &text)
{
    QList<Token> result;
    forEachWord(text, [&](TextRange word) { result.append({text.sliced(word.location, word.length), word}); });
    return result;
}

namespace {

constexpr qsizetype notKept = -1;

// The words of both texts, and for each word of after the word of before it was kept as.
struct Alignment {
    std::vector<TextRange> beforeWords;
    std::vector<TextRange> afterWords;
    std::vector<qsizetype> matchOf;
};

// Calls visit(first, last) for each run of changed words of after (indices into afterWords).
template <typename Visit> void forEachChangedRun(const Alignment &alignment, Visit &&visit)
{
    const std::vector<qsizetype> &matchOf = alignment.matchOf;
    for (std::size_t k = 0; k < matchOf.size(); ++k) {
        if (matchOf[k] != notKept)
            continue;
        const std::size_t first = k;
        while (k + 1 < matchOf.size() && matchOf[k + 1] == notKept)
            ++k;
        visit(first, k);
    }
}

TextRange spanOf(const std::vector<TextRange> &words, std::size_t first, std::size_t last)
{
    return {words[first].location, words[last].location + words[last].length - words[first].location};
}

// None when after has no words or the comparison is too large.
std::optional<Alignment> align(const QString &before, const QString &after)
{
    Alignment alignment;
    // Words take some eight units with their spaces.
    WordIds ids(after.size() / 8);
    std::vector<int> b;
    alignment.afterWords.reserve(std::size_t(after.size() / 6));
    b.reserve(alignment.afterWords.capacity());
    forEachWord(after, [&](TextRange word) {
        alignment.afterWords.push_back(word);
        b.push_back(ids.idOf(QStringView(after).sliced(word.location, word.length)));
    });
    if (alignment.afterWords.empty())
        return std::nullopt;
    const std::vector<int> a = sentWordIds(before, after, alignment.afterWords, b, ids, alignment.beforeWords);

    alignment.matchOf.assign(alignment.afterWords.size(), notKept);
    if (!markKept(a, b, ids.count(), alignment.matchOf))
        return std::nullopt;
    return alignment;
}

} // namespace

QList<TextRange> changedRanges(const QString &before, const QString &after)
{
    const std::optional<Alignment> alignment = align(before, after);
    if (!alignment)
        return {};
    QList<TextRange> ranges;
    forEachChangedRun(*alignment, [&](std::size_t first, std::size_t last) {
        ranges.append(spanOf(alignment->afterWords, first, last));
    });
    return ranges;
}

QList<Correction> corrections(const QString &before, const QString &after)
{
    const std::optional<Alignment> alignment = align(before, after);
    if (!alignment)
        return {};
    QList<Correction> found;
    forEachChangedRun(*alignment, [&](std::size_t first, std::size_t last) {
        // What it replaced: the sent words between the kept words on either side.
        const qsizetype from = first == 0 ? 0 : alignment->matchOf[first - 1] + 1;
        const qsizetype to = last + 1 == alignment->matchOf.size() ? qsizetype(alignment->beforeWords.size())
                                                                   : alignment->matchOf[last + 1];
        QString original;
        if (from < to) {
            const TextRange replaced = spanOf(alignment->beforeWords, std::size_t(from), std::size_t(to - 1));
            original = before.sliced(replaced.location, replaced.length);
        }
        found.append({spanOf(alignment->afterWords, first, last), original});
    });
    return found;
}

} // namespace quillmere::panel::ProofreadDiff
