/*
 * Checks StreamedText, a list model fed text piece by piece, in which line breaks and over-long
 * paragraphs turn text into settled rows and whatever follows the last settled row stays as the
 * tail. The fixture owns the model together with a QAbstractItemModelTester in fatal mode, so
 * every append or clear is also checked against Qt's model rules. blocks() reads the rows back
 * through the two data roles, and two parameterised tables drive the short and the long paragraph
 * cases, while plain tests count the signals a view reacts to.
 */
#include "panel/StreamedText.h"

#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace quillmere::panel;
using namespace Qt::StringLiterals;

namespace {

// One settled row as read through the model's roles; the defaulted equality lets EXPECT_EQ compare
// whole vectors, and PrintTo shows a paragraph end as \n inside the quotes, so failure output
// reads like the streamed text.
struct Block {
    QString text;
    // True when a line break ended the row, false when the row was cut from a long paragraph.
    bool endsParagraph;

    friend bool operator==(const Block &, const Block &) = default;
    friend void PrintTo(const Block &block, std::ostream *os)
    {
        *os << '"' << block.text.toStdString() << (block.endsParagraph ? "\\n\"" : "\"");
    }
};

class StreamedTextTest : public ::testing::Test {
protected:
    // Reads rows in order through TextRole and EndsParagraphRole, so tests compare what a view
    // would see rather than internal state.
    [[nodiscard]] std::vector<Block> blocks() const
    {
        std::vector<Block> settled;
        for (int row = 0; row < streamed.rowCount(); ++row) {
            const QModelIndex index = streamed.index(row);
            settled.push_back(
                {index.data(StreamedText::TextRole).toString(), index.data(StreamedText::EndsParagraphRole).toBool()});
        }
        return settled;
    }

    // Appends in order, one call per piece, empty pieces included, the way streamed text arrives.
    void appendAll(const QStringList &pieces)
    {
        for (const QString &piece : pieces)
            streamed.append(piece);
    }

    StreamedText streamed;
    // Declared after streamed, so it is constructed after the model it watches and destroyed
    // before it.
    QAbstractItemModelTester tester{&streamed, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// --- Paragraphs ---------------------------------------------------------------------------------

struct ParagraphCase {
    const char *name;
    QStringList pieces;
    std::vector<Block> blocks;
    // Text after the last line break, expected from tail().
    QString tail;
};

// Names a failing row by its case name instead of printing the string lists.
void PrintTo(const ParagraphCase &row, std::ostream *os)
{
    *os << row.name;
}

class Paragraphs : public StreamedTextTest, public ::testing::WithParamInterface<ParagraphCase> {};

TEST_P(Paragraphs, SettleAtLineBreaksWhereverThePiecesEnd)
{
    appendAll(GetParam().pieces);

    EXPECT_EQ(blocks(), GetParam().blocks);
    EXPECT_EQ(streamed.tail(), GetParam().tail);
    EXPECT_EQ(streamed.settledCount(), static_cast<int>(GetParam().blocks.size()));
    // Settling only moves text between rows and tail, so the whole text always equals the pieces
    // joined.
    EXPECT_EQ(streamed.text(), GetParam().pieces.join(QString()));
    EXPECT_EQ(streamed.isEmpty(), streamed.text().isEmpty());
}

// Example, ABlankLine: "One\n" settles "One"; "\nTwo" begins with a break, which settles an empty
// row and leaves "Two" as the tail. In ABreakAlone a trailing break leaves an empty tail, not an
// extra row.
INSTANTIATE_TEST_SUITE_P(
    Table, Paragraphs,
    ::testing::Values(
        ParagraphCase{"NoLineBreak", {u"Hel"_s, u"lo"_s}, {}, u"Hello"_s},
        ParagraphCase{"BreakInsideAPiece", {u"One\nTw"_s, u"o"_s}, {{u"One"_s, true}}, u"Two"_s},
        ParagraphCase{"SeveralBreaksInOnePiece", {u"a\nb\nc"_s}, {{u"a"_s, true}, {u"b"_s, true}}, u"c"_s},
        ParagraphCase{"ABreakAlone", {u"One"_s, u"\n"_s}, {{u"One"_s, true}}, u""_s},
        ParagraphCase{"ABlankLine", {u"One\n"_s, u"\nTwo"_s}, {{u"One"_s, true}, {u""_s, true}}, u"Two"_s},
        ParagraphCase{"EmptyPieces", {u""_s, u"One"_s, u""_s}, {}, u"One"_s},
        ParagraphCase{"Nothing", {u""_s}, {}, u""_s}),
    [](const auto &param) { return std::string(param.param.name); });

// What a view redraws: only appended rows, and the tail only when it changed.
TEST_F(StreamedTextTest, AnnouncesNewRowsAndAChangedTailOnly)
{
    // Each pair is the first and last row of one rowsInserted signal.
    std::vector<std::pair<int, int>> inserted;
    int tailChanges = 0;
    int emptinessChanges = 0;
    QObject::connect(&streamed, &QAbstractItemModel::rowsInserted, &streamed,
                     [&](const QModelIndex &, int first, int last) { inserted.emplace_back(first, last); });
    QObject::connect(&streamed, &StreamedText::tailChanged, &streamed, [&] { ++tailChanges; });
    QObject::connect(&streamed, &StreamedText::isEmptyChanged, &streamed, [&] { ++emptinessChanges; });

    streamed.append(u"One"_s);
    EXPECT_EQ(tailChanges, 1);
    // "One" and "Two" settle in a single insertion of rows 0 to 1, and the tail becomes "Thr".
    streamed.append(u"\nTwo\nThr"_s);
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(tailChanges, 2);
    // "Three" settles as row 2 and the tail becomes empty: the third tail change.
    streamed.append(u"ee\n"_s);
    EXPECT_EQ(tailChanges, 3);
    // A lone break settles an empty row 3 while the tail stays empty, so no tail signal is
    // emitted.
    streamed.append(u"\n"_s);
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(tailChanges, 3);
    // Emptiness changed once, at the first non-empty append.
    EXPECT_EQ(emptinessChanges, 1);
}

TEST_F(StreamedTextTest, ClearingStartsAfreshAndAnEmptyTextStaysQuiet)
{
    appendAll({u"One\nTwo"_s});
    int resets = 0;
    int notifications = 0;
    QObject::connect(&streamed, &QAbstractItemModel::modelReset, &streamed, [&] { ++resets; });
    // All three property signals feed one counter.
    for (const auto signal :
         {&StreamedText::tailChanged, &StreamedText::settledCountChanged, &StreamedText::isEmptyChanged})
        QObject::connect(&streamed, signal, &streamed, [&] { ++notifications; });

    streamed.clear();
    EXPECT_TRUE(streamed.isEmpty());
    EXPECT_EQ(streamed.rowCount(), 0);
    EXPECT_EQ(streamed.text(), QString());
    EXPECT_EQ(resets, 1);
    // One reset plus one each of the tail, settled-count and emptiness notifications.
    EXPECT_EQ(notifications, 3);

    // Clearing an already empty model emits nothing, so the sum stays at four.
    streamed.clear();
    EXPECT_EQ(resets + notifications, 4);
}

// --- Long paragraphs ----------------------------------------------------------------------------

QString repeated(const QString &unit, qsizetype length)
{
    QString text;
    // Appends whole units only, so a two-unit emoji is never cut and the result may exceed length
    // by less than one unit.
    while (text.size() < length)
        text += unit;
    return text;
}

struct LongCase {
    const char *name;
    QString text;
    qsizetype pieceLength; // 0: all in one piece
    // Where a settled block may end: between words, or between any two characters.
    bool endsBetweenWords;
};

void PrintTo(const LongCase &row, std::ostream *os)
{
    *os << row.name;
}

class LongParagraphs : public StreamedTextTest, public ::testing::WithParamInterface<LongCase> {};

TEST_P(LongParagraphs, SettleInBoundedBlocksWithoutSplittingWordsOrCharacters)
{
    const LongCase &c = GetParam();
    // A pieceLength of 0 becomes the whole text, so the loop appends it in one call.
    const qsizetype step = c.pieceLength == 0 ? c.text.size() : c.pieceLength;
    for (qsizetype at = 0; at < c.text.size(); at += step)
        streamed.append(QStringView(c.text).sliced(at, std::min(step, c.text.size() - at)));

    EXPECT_EQ(streamed.text(), c.text);
    EXPECT_LE(streamed.tail().size(), StreamedText::kLongestTail);
    const std::vector<Block> settled = blocks();
    // At least two rows proves the paragraph was split instead of waiting for a line break.
    ASSERT_GE(settled.size(), 2U);
    for (const Block &block : settled) {
        EXPECT_FALSE(block.endsParagraph);
        EXPECT_LE(block.text.size(), StreamedText::kLongestTail);
        // Longer than half the limit: rows are not cut much earlier than needed.
        EXPECT_GT(block.text.size(), StreamedText::kLongestTail / 2);
        // A row never ends on a high surrogate, so no surrogate pair is split between rows.
        EXPECT_FALSE(block.text.back().isHighSurrogate());
        if (c.endsBetweenWords) {
            EXPECT_TRUE(block.text.endsWith(u' ')) << block.text.right(20).toStdString();
        }
    }
}

// The 40-unit phrase repeated to exactly 5000 units, with a space after each word.
const QString kWords = repeated(u"lorem ipsum dolor sit amet, consectetur "_s, 5000);

INSTANTIATE_TEST_SUITE_P(
    Table, LongParagraphs,
    ::testing::Values(LongCase{"WordsInSmallPieces", kWords, 7, true}, LongCase{"WordsInOnePiece", kWords, 0, true},
                      LongCase{"IdeographsWithoutSpaces", repeated(u"文字を書く"_s, 5000), 5, false},
                      // Pieces of odd length part surrogate pairs between them.
                      LongCase{"EmojiSplitAcrossPieces", u"a"_s + repeated(u"😀"_s, 5000), 3, false},
                      LongCase{"OneEndlessWord", repeated(u"x"_s, 5000), 64, false}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(StreamedTextTest, ALineBreakEndsALongParagraphsLastBlock)
{
    streamed.append(kWords);
    // The break settles what remained of the paragraph as the last row, marked as a paragraph end
    // and still within the limit.
    streamed.append(u"\nNext"_s);

    const std::vector<Block> settled = blocks();
    ASSERT_FALSE(settled.empty());
    EXPECT_TRUE(settled.back().endsParagraph);
    EXPECT_LE(settled.back().text.size(), StreamedText::kLongestTail);
    EXPECT_EQ(streamed.tail(), u"Next"_s);
    EXPECT_EQ(streamed.text(), kWords + u"\nNext"_s);
}

} // namespace
