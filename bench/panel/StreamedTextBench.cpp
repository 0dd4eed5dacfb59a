// What each streamed piece costs as a suggestion grows to 4 K and 64 K characters: appending it
// to StreamedText, beside the copy of the whole text that every piece used to make. Pieces of 4
// characters; paragraphs of about 600 characters, or one paragraph without a line break.
// items_per_second counts pieces.
//
//   build/bench/panel/streamed_text_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "panel/StreamedText.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using quillmere::panel::StreamedText;

namespace {

constexpr qsizetype kPieceLength = 4;

// Sentences, with a line break after every paragraphLength characters (none when 0).
QString answer(qsizetype length, qsizetype paragraphLength)
{
    const QString sentence = u"The quick brown fox jumps over the lazy dog again. "_s;
    QString text;
    qsizetype sinceBreak = 0;
    while (text.size() < length) {
        text += sentence;
        sinceBreak += sentence.size();
        if (paragraphLength > 0 && sinceBreak >= paragraphLength) {
            text += u'\n';
            sinceBreak = 0;
        }
    }
    text.truncate(length);
    return text;
}

// The replaced way: a new whole text per piece, compared with the old one before it is kept.
class WholeTextCopy {
public:
    void append(QStringView piece)
    {
        QString next = m_whole + piece;
        if (next != m_whole)
            m_whole = std::move(next);
    }

private:
    QString m_whole;
};

template <typename Text> void streamInPieces(benchmark::State &state)
{
    const QString answerText = answer(state.range(0), state.range(1));
    for (auto _ : state) {
        Text text;
        for (qsizetype at = 0; at < answerText.size(); at += kPieceLength)
            text.append(QStringView(answerText).sliced(at, std::min(kPieceLength, answerText.size() - at)));
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * ((answerText.size() + kPieceLength - 1) / kPieceLength));
}

} // namespace

BENCHMARK(streamInPieces<StreamedText>)->Args({4 * 1024, 600})->Args({64 * 1024, 600})->Args({64 * 1024, 0});
BENCHMARK(streamInPieces<WholeTextCopy>)->Args({4 * 1024, 600})->Args({64 * 1024, 600});

BENCHMARK_MAIN();
