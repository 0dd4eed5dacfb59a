// An event stream cut into network reads of sizes the input chooses: the reader must find the same
// lines as a plain one-pass split, and every line must read as QJsonDocument would read it.
//
// Input: one control byte (bits 0-2: how many size bytes follow, less one; bit 3: a 64-byte line
// cap instead of the default), the size bytes (each a read of 1 to 256 bytes, used in turn), then
// the stream.

#include "support/FuzzCheck.h"

#include "backend/SseLineReader.h"
#include "backend/StreamEvent.h"
#include "support/backend/ReferenceStreamEvent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;
using quillmere::backend::SseLineReader;
using quillmere::backend::StreamEvent;

struct Split {
    std::vector<QByteArray> lines;
    bool overflowed = false;
};

// The obvious way: every line of the whole stream, cut at the first one longer than the cap.
Split splitAtOnce(QByteArrayView stream, qsizetype cap)
{
    Split split;
    QByteArray line;
    bool lineOpen = false;
    const auto endLine = [&] {
        split.lines.push_back(line);
        line.clear();
        lineOpen = false;
    };
    for (qsizetype i = 0; i < stream.size(); ++i) {
        const char c = stream[i];
        if (c == '\n') {
            endLine();
        } else if (c == '\r') {
            endLine();
            if (i + 1 < stream.size() && stream[i + 1] == '\n')
                ++i;
        } else {
            line += c;
            lineOpen = true;
        }
    }
    if (lineOpen)
        endLine();
    for (std::size_t i = 0; i < split.lines.size(); ++i) {
        if (split.lines[i].size() > cap) {
            split.lines.resize(i);
            split.overflowed = true;
            break;
        }
    }
    return split;
}

Split splitInReads(QByteArrayView stream, QByteArrayView sizes, qsizetype cap)
{
    SseLineReader reader(cap);
    Split split;
    const auto collect = [&](QByteArrayView line) {
        split.lines.emplace_back(line.toByteArray());
        return true;
    };
    bool goOn = true;
    for (qsizetype at = 0, turn = 0; goOn && at < stream.size(); ++turn) {
        const qsizetype size =
            std::min<qsizetype>(static_cast<unsigned char>(sizes[turn % sizes.size()]) + 1, stream.size() - at);
        goOn = reader.feed(stream.sliced(at, size), collect);
        at += size;
    }
    if (goOn)
        goOn = reader.finish(collect);
    split.overflowed = reader.overflowed();
    quillmere::fuzz::check(goOn != split.overflowed, "the reader ends early exactly when a line is overlong");
    return split;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using quillmere::fuzz::check;
    const QByteArrayView input(data, static_cast<qsizetype>(size));
    if (input.isEmpty())
        return 0;
    const auto control = static_cast<unsigned char>(input[0]);
    const qsizetype sizeBytes = (control & 7) + 1;
    if (input.size() < 1 + sizeBytes)
        return 0;
    const qsizetype cap = (control & 8) ? 64 : SseLineReader::defaultMaxLineLength;
    const QByteArrayView sizes = input.sliced(1, sizeBytes);
    const QByteArrayView stream = input.sliced(1 + sizeBytes);

    const Split expected = splitAtOnce(stream, cap);
    const Split inReads = splitInReads(stream, sizes, cap);
    check(inReads.lines == expected.lines, "reads of any size give the lines of a one-pass split");
    check(inReads.overflowed == expected.overflowed, "an overlong line is found however the stream is cut");

    for (const QByteArray &line : expected.lines) {
        check(quillmere::backend::parseStreamEvent(line) == quillmere::testing::referenceStreamEvent(line),
              "events read as QJsonDocument reads them");
    }
    // The whole stream as one event too, so that JSON with line breaks in its whitespace is reached.
    const QByteArray whole = "data: " + stream.toByteArray();
    check(quillmere::backend::parseStreamEvent(whole) == quillmere::testing::referenceStreamEvent(whole),
          "a whole stream reads as QJsonDocument reads it");
    return 0;
}
