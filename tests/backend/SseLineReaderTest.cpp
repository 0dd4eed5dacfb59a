/*
 * Checks SseLineReader, which turns a byte stream fed in arbitrary pieces into lines, taking LF,
 * CRLF and a lone CR as breaks. feed() passes each complete line to a callback that returns
 * whether to go on. finish() passes any unterminated last line. Once a callback says stop, or a
 * line passes the optional length cap, later feed and finish calls report failure and deliver
 * nothing, and overflowed() tells the two apart. The tests require the same lines for every way of
 * cutting a stream. They also require that lines lying wholly inside one piece are handed out as
 * views into that piece.
 */
#include "backend/SseLineReader.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using quillmere::backend::SseLineReader;
using Lines = std::vector<QByteArray>;

// What a reader hands out for a stream that arrives in these pieces, end of stream included.
Lines linesOf(const std::vector<QByteArrayView> &chunks)
{
    SseLineReader reader;
    Lines lines;
    const auto collect = [&](QByteArrayView line) {
        // Copies each line, because a view can point into the fed piece, which linesOf's caller
        // owns.
        lines.emplace_back(line.toByteArray());
        return true;
    };
    for (QByteArrayView chunk : chunks)
        EXPECT_TRUE(reader.feed(chunk, collect));
    EXPECT_TRUE(reader.finish(collect));
    return lines;
}

struct EndingCase {
    const char *name;
    QByteArrayView stream;
    Lines lines;
};

// A CR followed by a CR, or an LF followed by a CR, makes two breaks. Only CR then LF is one.
// Blank lines between events come out as empty lines. An unterminated last line is delivered by
// finish(), and an empty stream yields nothing.
const EndingCase kEndings[] = {
    {"LineFeed", "a\nbc\n", {"a", "bc"}},
    {"CarriageReturnLineFeed", "a\r\nbc\r\n", {"a", "bc"}},
    {"LoneCarriageReturn", "a\rbc\r", {"a", "bc"}},
    {"MixedInOneStream", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
    {"BlankLinesBetweenEvents", "data: 1\n\ndata: 2\r\n\r\n", {"data: 1", "", "data: 2", ""}},
    {"TwoCarriageReturnsAreTwoBreaks", "a\r\rb", {"a", "", "b"}},
    {"LineFeedThenCarriageReturnAreTwoBreaks", "a\n\rb", {"a", "", "b"}},
    {"OnlyABreak", "\r\n", {""}},
    {"UnterminatedLastLine", "a\nlast", {"a", "last"}},
    {"EmptyStream", "", {}},
    {"OtherControlBytesStayInTheLine", QByteArrayView("a\0b\tc\x0b\x0c\n", 8), {QByteArray("a\0b\tc\x0b\x0c", 7)}},
};

// gtest calls this to show a case by name in failure messages, instead of dumping its bytes.
void PrintTo(const EndingCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineEndings : public ::testing::TestWithParam<EndingCase> {};

// Runs three ways: whole, one byte per piece, and cut once at every position with an empty piece
// in between. Every split must give the same lines as the table.
TEST_P(LineEndings, SplitTheSameWhateverThePieces)
{
    const EndingCase &c = GetParam();
    const QByteArrayView stream = c.stream;
    EXPECT_EQ(linesOf({stream}), c.lines) << "in one piece";

    std::vector<QByteArrayView> bytes;
    for (qsizetype i = 0; i < stream.size(); ++i)
        bytes.push_back(stream.sliced(i, 1));
    EXPECT_EQ(linesOf(bytes), c.lines) << "one byte at a time";

    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        // An empty piece at the cut as well: it must not disturb a pending CRLF.
        EXPECT_EQ(linesOf({stream.first(cut), {}, stream.sliced(cut)}), c.lines) << "cut at " << cut;
    }
}

// Test names come from each case's name, so names must stay plain identifiers and be unique.
INSTANTIATE_TEST_SUITE_P(Table, LineEndings, ::testing::ValuesIn(kEndings),
                         [](const auto &row) { return std::string(row.param.name); });

// A stream the way the backend sends it, with every kind of break, cut into three pieces at every
// pair of positions.
TEST(SseLineReader, FixtureStreamGivesTheSameLinesForEveryThreeWaySplit)
{
    // Covers LF LF, CRLF CRLF, CR CR, a single LF and an unterminated end in one stream.
    const QByteArrayView stream = "data: {\"type\":\"response.output_text.delta\",\"delta\":\"Hi\"}\n\n"
                                  ": keep-alive\r\n\r\n"
                                  "data: {\"delta\":\"th\xC3\xA9re\"}\r\r"
                                  "data: {\"type\":\"response.completed\"}\n"
                                  "data: [DONE]";
    const Lines expected = {"data: {\"type\":\"response.output_text.delta\",\"delta\":\"Hi\"}",
                            "",
                            ": keep-alive",
                            "",
                            "data: {\"delta\":\"th\xC3\xA9re\"}",
                            "",
                            "data: {\"type\":\"response.completed\"}",
                            "data: [DONE]"};
    ASSERT_EQ(linesOf({stream}), expected);
    // Tries every pair of cuts with first <= second, so empty pieces at both ends and in the
    // middle are included. ASSERT stops at the first bad split rather than reporting thousands.
    for (qsizetype first = 0; first <= stream.size(); ++first) {
        for (qsizetype second = first; second <= stream.size(); ++second) {
            const Lines lines =
                linesOf({stream.first(first), stream.sliced(first, second - first), stream.sliced(second)});
            ASSERT_EQ(lines, expected) << "cuts at " << first << " and " << second;
        }
    }
}

TEST(SseLineReader, HandsOutLinesInsideOnePieceWithoutCopying)
{
    SseLineReader reader;
    const QByteArray first = "data: one\ndata: tw";
    const QByteArray second = "o\ndata: three\n";
    std::vector<QByteArrayView> seen;
    const auto keep = [&](QByteArrayView line) {
        seen.push_back(line);
        return true;
    };
    ASSERT_TRUE(reader.feed(first, keep));
    ASSERT_EQ(seen.size(), 1u);
    // The line lies wholly in the first piece, so its view starts at that piece's own bytes rather
    // than at a copy.
    EXPECT_EQ(seen[0].data(), first.constData());

    std::vector<QByteArray> straddling;
    ASSERT_TRUE(reader.feed(second, [&](QByteArrayView line) {
        // "data: three" starts two bytes into the second piece, after "o\n". "data: two" spans
        // both pieces, so it has to come from the reader's own buffer and is collected separately.
        if (line.data() == second.constData() + 2)
            EXPECT_EQ(line, "data: three");
        else
            straddling.emplace_back(line.toByteArray());
        return true;
    }));
    EXPECT_EQ(straddling, Lines{"data: two"});
}

// At a CR ending a piece the line is handed out at once. An LF opening the next non-empty piece is
// then swallowed, and empty pieces in between keep that pending. Any other byte, or a second CR,
// clears it. In {"a\r", "\n", "\n"} the first LF is swallowed and the second gives an empty line.
TEST(SseLineReader, CarriageReturnEndingAPieceTakesTheLineFeedThatOpensTheNext)
{
    struct Case {
        std::vector<QByteArrayView> chunks;
        Lines lines;
    };
    const Case cases[] = {
        {{"a\r", "\nb\n"}, {"a", "b"}},
        {{"a\r", "", "", "\nb"}, {"a", "b"}},
        {{"a\r", "\r\nb"}, {"a", "", "b"}},
        {{"a\r", "b\n"}, {"a", "b"}},
        {{"a\r", "\n", "\n"}, {"a", ""}},
        // The line is handed out at the CR already; a later LF adds nothing.
        {{"\r", "\n"}, {""}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linesOf(cases[i].chunks), cases[i].lines);
    }
}

// The callback refuses at "stop", so "after" and the partial "mo" are never delivered. Later feed
// and finish calls also return false without calling back. overflowed() staying false shows a
// caller stop is not an overflow.
TEST(SseLineReader, StopsWhereTheCallerSaysAndStaysEnded)
{
    SseLineReader reader;
    Lines lines;
    const auto untilStop = [&](QByteArrayView line) {
        lines.emplace_back(line.toByteArray());
        return line != "stop";
    };
    EXPECT_FALSE(reader.feed("a\nstop\nafter\nmo", untilStop));
    EXPECT_EQ(lines, (Lines{"a", "stop"}));
    EXPECT_FALSE(reader.overflowed());

    EXPECT_FALSE(reader.feed("re\nnext\n", untilStop));
    EXPECT_FALSE(reader.finish(untilStop));
    EXPECT_EQ(lines, (Lines{"a", "stop"}));
}

// The last line is handed out even though finish() then reports false. That false is the
// callback's answer for the line.
TEST(SseLineReader, FinishReportsTheCallersAnswerForTheLastLine)
{
    SseLineReader reader;
    ASSERT_TRUE(reader.feed("a\nlast", [](QByteArrayView) { return true; }));
    Lines lines;
    EXPECT_FALSE(reader.finish([&](QByteArrayView line) {
        lines.emplace_back(line.toByteArray());
        return false;
    }));
    EXPECT_EQ(lines, Lines{"last"});
}

struct OverlongCase {
    const char *name;
    std::vector<QByteArrayView> chunks;
    Lines before; // lines handed out before the stream is found broken
};

// A cap of 8 bytes; a line of exactly 8 is fine. Whether the long line arrives in one piece or
// many, and whether its break ever comes, the same lines come before the failure.
const OverlongCase kOverlong[] = {
    {"InOnePiece", {"12345678\n123456789\nnext\n"}, {"12345678"}},
    {"ByteByByte",
     {"1", "2", "3", "4", "5", "6", "7", "8", "\n", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
     {"12345678"}},
    {"NeverEndsInPieces", {"ok\n1234", "5678", "9"}, {"ok"}},
    {"TailAndRestOfLine", {"ok\r1234567", "89\n"}, {"ok"}},
    {"BreakIsLineFeedAfterCarriageReturn", {"12345678\r", "\n123456789"}, {"12345678"}},
};

void PrintTo(const OverlongCase &c, std::ostream *os)
{
    *os << c.name;
}

class OverlongLines : public ::testing::TestWithParam<OverlongCase> {};

TEST_P(OverlongLines, BreakTheStreamAtTheCap)
{
    const OverlongCase &c = GetParam();
    SseLineReader reader(8);
    Lines lines;
    const auto collect = [&](QByteArrayView line) {
        lines.emplace_back(line.toByteArray());
        return true;
    };
    // Holds only the last feed's answer. Earlier pieces in a case may return true, and only the
    // piece that pushes a line past 8 bytes must fail.
    bool goOn = true;
    for (QByteArrayView chunk : c.chunks)
        goOn = reader.feed(chunk, collect);
    EXPECT_FALSE(goOn) << "the last piece makes the line too long";
    EXPECT_TRUE(reader.overflowed());
    EXPECT_EQ(lines, c.before);
    // After an overflow, finish and any further feed return false, and "more\n" adds no line.
    EXPECT_FALSE(reader.finish(collect));
    EXPECT_FALSE(reader.feed("more\n", collect));
    EXPECT_EQ(lines, c.before);
}

INSTANTIATE_TEST_SUITE_P(Table, OverlongLines, ::testing::ValuesIn(kOverlong),
                         [](const auto &row) { return std::string(row.param.name); });

// The cap is inclusive, and the pieces are cut so every 8-byte line crosses piece boundaries: once
// across pieces with a CR at a piece end, and once as a tail that only finish() delivers.
TEST(SseLineReader, AcceptsLinesUpToTheCapWhateverThePieces)
{
    SseLineReader reader(8);
    Lines lines;
    const auto collect = [&](QByteArrayView line) {
        lines.emplace_back(line.toByteArray());
        return true;
    };
    EXPECT_TRUE(reader.feed("1234", collect));
    EXPECT_TRUE(reader.feed("5678\r", collect));
    EXPECT_TRUE(reader.feed("\nabcdefgh", collect));
    EXPECT_TRUE(reader.finish(collect));
    EXPECT_FALSE(reader.overflowed());
    EXPECT_EQ(lines, (Lines{"12345678", "abcdefgh"}));
}

} // namespace
