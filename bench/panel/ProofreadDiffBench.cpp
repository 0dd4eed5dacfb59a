// The proofread highlights of a corrected text against the text sent, at 600 and 6,000 words with
// 2 %, 10 % and 100 % of the words changed, beside the straight (m + 1) × (n + 1) table; and the
// two cases that cost the bit rows most: unrelated texts of a few words, and a light proofread
// that moves a paragraph.
// peak_bytes is the most memory held at once above the start of a call, counted through
// operator new (the working buffers); the result list and normalised words come from malloc and
// are not counted.
//
//   build/bench/panel/proofread_diff_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "panel/ProofreadDiff.h"
#include "support/panel/StraightTableDiff.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>

namespace {

std::atomic<std::int64_t> g_heldBytes{0};
std::atomic<std::int64_t> g_peakBytes{0};

// Each block carries its size in front so delete can count it back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void *countedAllocate(std::size_t size)
{
    void *block = std::malloc(size + kHeader);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t *>(block) = size;
    const std::int64_t held = g_heldBytes.fetch_add(std::int64_t(size)) + std::int64_t(size);
    std::int64_t peak = g_peakBytes.load();
    while (held > peak && !g_peakBytes.compare_exchange_weak(peak, held)) {
    }
    return static_cast<char *>(block) + kHeader;
}

void countedFree(void *pointer) noexcept
{
    if (!pointer)
        return;
    void *block = static_cast<char *>(pointer) - kHeader;
    g_heldBytes.fetch_sub(std::int64_t(*static_cast<std::size_t *>(block)));
    std::free(block);
}

} // namespace

void *operator new(std::size_t size)
{
    return countedAllocate(size);
}
void *operator new[](std::size_t size)
{
    return countedAllocate(size);
}
void operator delete(void *pointer) noexcept
{
    countedFree(pointer);
}
void operator delete[](void *pointer) noexcept
{
    countedFree(pointer);
}
void operator delete(void *pointer, std::size_t) noexcept
{
    countedFree(pointer);
}
void operator delete[](void *pointer, std::size_t) noexcept
{
    countedFree(pointer);
}

namespace {

using namespace Qt::StringLiterals;
using quillmere::panel::ProofreadDiff::changedRanges;
using quillmere::testing::straightTableChangedRanges;

constexpr int kVocabularySize = 3000;

std::uint32_t nextRandom(std::uint32_t &state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Made-up words of two to four syllables; about one in eight carries an accent.
const QStringList &vocabulary()
{
    static const QStringList words = [] {
        const QStringList syllables = {u"ka"_s, u"lo"_s,  u"mi"_s,  u"ren"_s, u"sto"_s, u"ve"_s, u"dra"_s,
                                       u"pu"_s, u"tin"_s, u"gel"_s, u"ha"_s,  u"cor"_s, u"ni"_s, u"bre"_s};
        const QStringList accented = {u"\u00E9"_s, u"\u00FC"_s, u"\u00F1"_s, u"\u00E8"_s, u"\u00F6"_s};
        QStringList result;
        std::uint32_t state = 2026;
        while (result.size() < kVocabularySize) {
            QString word;
            const std::uint32_t count = 2 + nextRandom(state) % 3;
            for (std::uint32_t s = 0; s < count; ++s)
                word += syllables[nextRandom(state) % syllables.size()];
            if (nextRandom(state) % 8 == 0)
                word += accented[nextRandom(state) % accented.size()];
            if (nextRandom(state) % 10 == 0)
                word += u","_s;
            result.append(word);
        }
        return result;
    }();
    return words;
}

struct TextPair {
    QString before;
    QString after;
};

// before has `words` words; after changes `percent` % of them (100: an unrelated text), then
// moves a run of `movedRun` words from the first third to the end.
TextPair textPair(int words, int percent, int movedRun = 0)
{
    const QStringList &vocab = vocabulary();
    std::uint32_t state = std::uint32_t(words * 131 + percent);
    QStringList before;
    for (int k = 0; k < words; ++k)
        before.append(vocab[nextRandom(state) % vocab.size()]);
    QStringList after = before;
    for (int k = 0; k < words; ++k) {
        if (percent == 100 || int(nextRandom(state) % 100) < percent)
            after[k] = vocab[nextRandom(state) % vocab.size()];
    }
    const QStringList run = after.mid(words / 3, movedRun);
    after.remove(words / 3, movedRun);
    after.append(run);
    return {before.join(u' '), after.join(u' ')};
}

// Two unrelated texts of `words` words from the first `vocabularySize` of the vocabulary. (The
// generator above repeats its low bits too soon for a small vocabulary.)
TextPair unrelatedTexts(int words, int vocabularySize)
{
    std::mt19937 random(std::uint32_t(words * 17 + vocabularySize));
    const auto text = [&] {
        QStringList result;
        for (int k = 0; k < words; ++k)
            result.append(vocabulary()[random() % std::uint32_t(vocabularySize)]);
        return result.join(u' ');
    };
    TextPair texts;
    texts.before = text();
    texts.after = text();
    return texts;
}

template <typename Diff> void runDiff(benchmark::State &state, const TextPair &texts, Diff diff)
{
    const std::int64_t held = g_heldBytes.load();
    g_peakBytes.store(held);
    const auto ranges = diff(texts.before, texts.after);
    state.counters["peak_bytes"] = double(g_peakBytes.load() - held);
    state.counters["ranges"] = double(ranges.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(diff(texts.before, texts.after));
}

QList<quillmere::panel::ProofreadDiff::TextRange> proofreadDiff(const QString &before, const QString &after)
{
    return changedRanges(before, after);
}

void BM_ProofreadDiff(benchmark::State &state)
{
    runDiff(state, textPair(int(state.range(0)), int(state.range(1))), proofreadDiff);
}

void BM_StraightTable(benchmark::State &state)
{
    runDiff(state, textPair(int(state.range(0)), int(state.range(1))), straightTableChangedRanges);
}

// Unrelated texts of a few words: every block of every row matches, the most work the rows take.
void BM_ProofreadDiffFewWordsUnrelated(benchmark::State &state)
{
    runDiff(state, unrelatedTexts(int(state.range(0)), int(state.range(1))), proofreadDiff);
}

// A light proofread that also moves a paragraph: the first band is too narrow and has to widen.
void BM_ProofreadDiffMovedRun(benchmark::State &state)
{
    runDiff(state, textPair(int(state.range(0)), 2, int(state.range(1))), proofreadDiff);
}

void sizes(benchmark::internal::Benchmark *benchmark, int words)
{
    benchmark->ArgNames({"words", "percent"});
    for (const int percent : {2, 10, 100})
        benchmark->Args({words, percent});
}

BENCHMARK(BM_ProofreadDiff)->Apply([](auto *b) { sizes(b, 600); }) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofreadDiff)->Apply([](auto *b) { sizes(b, 6000); }) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofreadDiffFewWordsUnrelated)
    ->ArgNames({"words", "vocabulary"})
    ->Args({6000, 16})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofreadDiffMovedRun)->ArgNames({"words", "moved"})->Args({6000, 500})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StraightTable)->Apply([](auto *b) { sizes(b, 600); }) -> Unit(benchmark::kMillisecond);
// About 144 MB and 0.7 s a call on a 2-core VM: three iterations are plenty.
BENCHMARK(BM_StraightTable)->Apply([](auto *b) { sizes(b, 6000); }) -> Iterations(3) -> Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
