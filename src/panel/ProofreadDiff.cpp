#include "ProofreadDiff.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace quillmere::panel::ProofreadDiff {

namespace {

// Rows and match masks together, in 64-bit words (32 MiB, some 10 ms): about 11,000 × 11,000 words
// of text, far beyond any selection; above it the comparison is skipped rather than stall the panel.
constexpr qsizetype kMaxBitWords = qsizetype(1) << 22;

constexpr bool isWhitespace(char16_t unit)
{
    switch (unit) {
    case 0x0009:
    case 0x000A:
    case 0x000D:
    case 0x0020:
    case 0x00A0:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

std::vector<TextRange> wordRanges(QStringView text)
{
    std::vector<TextRange> words;
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (;;) {
        while (i < size && isWhitespace(text[i].unicode()))
            ++i;
        if (i == size)
            return words;
        qsizetype j = i;
        while (j < size && !isWhitespace(text[j].unicode()))
            ++j;
        words.push_back({i, j - i});
        i = j;
    }
}

bool isAscii(QStringView word)
{
    for (const QChar c : word) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Words to small integers: the words of the corrected text get 0, 1, …; a word of the sent text
// that the corrected text lacks gets -1. Open addressing over views keeps it to one allocation.
class WordIds
{
public:
    explicit WordIds(qsizetype expected)
    {
        std::size_t capacity = 16;
        while (capacity < std::size_t(expected) * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_seed = QHashSeed::globalSeed();
    }

    int idOf(QStringView word, bool addWhenNew)
    {
        if (!isAscii(word)) {
            // Canonically equivalent spellings must meet; plain ASCII is its own normal form.
            m_normalized.push_back(word.toString().normalized(QString::NormalizationForm_C));
            word = m_normalized.back();
        }
        const std::size_t hash = qHash(word, m_seed);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
            Slot &slot = m_slots[index];
            if (slot.id < 0) {
                if (!addWhenNew)
                    return -1;
                slot = {hash, int(m_words.size())};
                m_words.push_back(word);
                return slot.id;
            }
            if (slot.hash == hash && m_words[std::size_t(slot.id)] == word)
                return slot.id;
        }
    }

    int count() const { return int(m_words.size()); }

private:
    struct Slot {
        std::size_t hash = 0;
        int id = -1;
    };
    std::vector<Slot> m_slots;
    std::vector<QStringView> m_words;
    // Views of normalised words point into these; a moved QString keeps its characters in place.
    std::vector<QString> m_normalized;
    std::size_t m_seed = 0;
};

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

// One word of a multi-word addition: the carry chain is the rows' critical path.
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

bool bitAt(const std::uint64_t *row, qsizetype position)
{
    return (row[position / 64] >> (position % 64)) & 1;
}

// Marks in kept the words of b that the table walk keeps, a and b being word ids. False when the
// comparison is too large. The common prefix is kept as the walk would; for the rest, bit-parallel
// LCS over both texts reversed gives, in row k, the LCS lengths of the last k words of a against
// every suffix of b: L[i][j] is (n - j) minus the set bits of row (m - i) below n - j. All rows are
// kept because the walk reads them from the last one back.
bool markKept(const std::vector<int> &aAll, const std::vector<int> &bAll, int symbolCount, std::vector<char> &kept)
{
    const qsizetype common = [&] {
        qsizetype p = 0;
        while (p < qsizetype(aAll.size()) && p < qsizetype(bAll.size()) && aAll[p] == bAll[p])
            ++p;
        return p;
    }();
    std::fill(kept.begin(), kept.begin() + common, char(1));
    const int *a = aAll.data() + common;
    const int *b = bAll.data() + common;
    const qsizetype m = qsizetype(aAll.size()) - common;
    const qsizetype n = qsizetype(bAll.size()) - common;
    if (m == 0 || n == 0)
        return true;
    const qsizetype words = (n + 63) / 64;
    // There are at most min(m, n) masks.
    if ((m + 1 + std::min(m, n)) * words > kMaxBitWords)
        return false;

    // Match masks over reversed b, only for words that a also has.
    constexpr int kAbsent = -1;
    constexpr int kWanted = -2;
    std::vector<int> maskOf(std::size_t(symbolCount), kAbsent);
    for (qsizetype i = 0; i < m; ++i) {
        if (a[i] >= 0)
            maskOf[std::size_t(a[i])] = kWanted;
    }
    std::vector<std::uint64_t> masks;
    for (qsizetype q = 0; q < n; ++q) {
        int &slot = maskOf[std::size_t(b[n - 1 - q])];
        if (slot == kAbsent)
            continue;
        if (slot == kWanted) {
            slot = int(masks.size() / std::size_t(words));
            masks.resize(masks.size() + std::size_t(words), 0);
        }
        masks[std::size_t(slot * words + q / 64)] |= std::uint64_t(1) << (q % 64);
    }

    // Every row but the first is written in full before it is read.
    const auto rows = std::make_unique_for_overwrite<std::uint64_t[]>(std::size_t((m + 1) * words));
    std::fill(rows.get(), rows.get() + words, ~std::uint64_t(0));
    for (qsizetype k = 1; k <= m; ++k) {
        const std::uint64_t *previous = rows.get() + (k - 1) * words;
        std::uint64_t *current = rows.get() + k * words;
        const int symbol = a[m - k];
        const int slot = symbol >= 0 ? maskOf[std::size_t(symbol)] : kAbsent;
        if (slot < 0) {
            std::copy(previous, previous + words, current);
            continue;
        }
        const std::uint64_t *match = masks.data() + slot * words;
        unsigned char carry = 0;
        for (qsizetype w = 0; w < words; ++w) {
            const std::uint64_t v = previous[w];
            std::uint64_t sum;
            carry = addWithCarry(v, v & match[w], carry, sum);
            current[w] = sum | (v & ~match[w]);
        }
    }

    const auto row = [&](qsizetype k) { return rows.get() + k * words; };
    const auto lcs = [&](qsizetype k, qsizetype t) { return t - popcountPrefix(row(k), t); };
    // At (i, j), with t = n - j words of b left: here is L[i][j], kept step by step; below is
    // L[i + 1][j], counted afresh only at a mismatch that follows a step in a, which keeps long
    // runs of equal words free of popcounts.
    qsizetype i = 0;
    qsizetype j = 0;
    qsizetype t = n;
    qsizetype here = lcs(m, t);
    qsizetype below = 0;
    bool belowKnown = false;
    while (i < m && j < n) {
        if (a[i] == b[j]) {
            kept[std::size_t(common + j)] = 1;
            --here;
            ++i;
            ++j;
            --t;
            belowKnown = false;
            continue;
        }
        if (!belowKnown) {
            below = lcs(m - i - 1, t);
            belowKnown = true;
        }
        const bool rightSame = bitAt(row(m - i), t - 1);
        if (below < here - !rightSame) {
            here -= !rightSame;
            below -= !bitAt(row(m - i - 1), t - 1);
            ++j;
            --t;
        } else {
            here = below;
            ++i;
            belowKnown = false;
        }
    }
    return true;
}

} // namespace

QList<Token> tokens(const QString &text)
{
    QList<Token> result;
    for (const TextRange &word : wordRanges(text))
        result.append({text.sliced(word.location, word.length), word});
    return result;
}

QList<TextRange> changedRanges(const QString &before, const QString &after)
{
    const std::vector<TextRange> bWords = wordRanges(after);
    if (bWords.empty())
        return {};
    const std::vector<TextRange> aWords = wordRanges(before);

    WordIds ids(qsizetype(bWords.size()));
    std::vector<int> b;
    b.reserve(bWords.size());
    for (const TextRange &word : bWords)
        b.push_back(ids.idOf(QStringView(after).sliced(word.location, word.length), true));
    std::vector<int> a;
    a.reserve(aWords.size());
    for (const TextRange &word : aWords)
        a.push_back(ids.idOf(QStringView(before).sliced(word.location, word.length), false));

    std::vector<char> kept(bWords.size(), 0);
    if (!markKept(a, b, ids.count(), kept))
        return {};

    QList<TextRange> ranges;
    for (std::size_t k = 0; k < bWords.size(); ++k) {
        if (kept[k])
            continue;
        const qsizetype start = bWords[k].location;
        while (k + 1 < bWords.size() && !kept[k + 1])
            ++k;
        ranges.append({start, bWords[k].location + bWords[k].length - start});
    }
    return ranges;
}

} // namespace quillmere::panel::ProofreadDiff
