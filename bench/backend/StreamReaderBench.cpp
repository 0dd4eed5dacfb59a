// Reading a 20 MB rewrite answer as the client does: network reads of 1 B to 16 KB cut into lines,
// each line read as an event and every delta's text added to the answer. Beside it: the line
// split alone, the same work with QJsonDocument per line, and memcpy of the bytes as the floor.
//
//   build/bench/backend/stream_reader_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "backend/SseLineReader.h"
#include "backend/StreamEvent.h"
#include "support/backend/ReferenceStreamEvent.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using namespace Qt::Literals::StringLiterals;
using quillmere::backend::parseStreamEvent;
using quillmere::backend::SseLineReader;
using quillmere::backend::StreamEvent;

constexpr qsizetype kStreamBytes = 20 * 1000 * 1000;

// Pieces of model output as JSON spells them: mostly plain words, some accents, a dash, an emoji,
// line breaks and quotes as escapes.
// clang-format off
constexpr const char *kPieces[] = {
    " the", " text", " reads", " more", " clearly", " when", " each", " sentence", " carries", " one",
    " idea", ",", ".", " and", " we", " keep", " your", " tone", " intact", " while", " fixing",
    " grammar", " caf\xC3\xA9", " na\xC3\xAFve", " gr\xC3\xBC\xC3\x9Ft", " \xE2\x80\x94", " \xF0\x9F\x98\x80",
    "\\n", "\\n\\n", " \\\"quoted\\\"", " r\\u00e9sum\\u00e9", " \\t", " 2024", " (see", " below)", " it's",
};
// clang-format on

struct Stream {
    QByteArray bytes;
    qsizetype textLength = 0; // UTF-16 length of all deltas together
};

// Events as the backend writes them, a blank line after each, up to about 20 MB.
const Stream &eventStream()
{
    static const Stream stream = [] {
        Stream result;
        result.bytes.reserve(kStreamBytes + 4096);
        std::uint32_t state = 12345;
        const auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        QString text;
        while (result.bytes.size() < kStreamBytes) {
            QByteArray delta;
            const std::uint32_t pieces = 1 + next() % 3;
            for (std::uint32_t i = 0; i < pieces; ++i)
                delta += kPieces[next() % std::size(kPieces)];
            result.bytes += R"(data: {"type":"response.output_text.delta","delta":")" + delta + "\"}\n\n";
        }
        result.bytes += "data: {\"type\":\"response.completed\"}\n\n";
        // What the caller should end with, read once the slow and sure way.
        for (const QByteArray &line : result.bytes.split('\n')) {
            if (line.startsWith("data: "))
                text += QJsonDocument::fromJson(line.sliced(6)).object().value("delta"_L1).toString();
        }
        result.textLength = text.size();
        return result;
    }();
    return stream;
}

template <typename OnLine> void readInChunks(QByteArrayView stream, qsizetype chunk, OnLine &&onLine)
{
    SseLineReader reader;
    for (qsizetype at = 0; at < stream.size(); at += chunk) {
        if (!reader.feed(stream.sliced(at, std::min(chunk, stream.size() - at)), onLine))
            return;
    }
    reader.finish(onLine);
}

// The caller's work per line: read the event, add a delta's text, stop at the end.
template <typename Parse> void readAnswer(benchmark::State &state, Parse parse)
{
    const Stream &stream = eventStream();
    const qsizetype chunk = state.range(0);
    for (auto _ : state) {
        QString answer;
        readInChunks(stream.bytes, chunk, [&](QByteArrayView line) {
            const StreamEvent event = parse(line);
            if (event.kind == StreamEvent::Kind::delta)
                answer += event.text;
            return event.kind != StreamEvent::Kind::completed && event.kind != StreamEvent::Kind::error;
        });
        if (answer.size() != stream.textLength)
            state.SkipWithError("the answer read differs from the stream's text");
        benchmark::DoNotOptimize(answer.constData());
    }
    state.SetBytesProcessed(state.iterations() * stream.bytes.size());
}

void BM_ReaderAndEvents(benchmark::State &state)
{
    readAnswer(state, parseStreamEvent);
}
BENCHMARK(BM_ReaderAndEvents)->ArgName("chunk")->Arg(1)->Arg(64)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_ReaderAndQJsonDocument(benchmark::State &state)
{
    readAnswer(state, quillmere::testing::referenceStreamEvent);
}
BENCHMARK(BM_ReaderAndQJsonDocument)->ArgName("chunk")->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_LinesOnly(benchmark::State &state)
{
    const Stream &stream = eventStream();
    const qsizetype chunk = state.range(0);
    for (auto _ : state) {
        qsizetype lineBytes = 0;
        readInChunks(stream.bytes, chunk, [&](QByteArrayView line) {
            lineBytes += line.size();
            return true;
        });
        benchmark::DoNotOptimize(lineBytes);
    }
    state.SetBytesProcessed(state.iterations() * stream.bytes.size());
}
BENCHMARK(BM_LinesOnly)->ArgName("chunk")->Arg(1)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_MemcpyFloor(benchmark::State &state)
{
    const Stream &stream = eventStream();
    QByteArray copy(stream.bytes.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.bytes.constData(), static_cast<size_t>(stream.bytes.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * stream.bytes.size());
}
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
