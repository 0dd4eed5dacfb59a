/*
 * Tests the ProofreadDiff word splitting, changed ranges and corrections. Word splits and changed
 * ranges are checked against tables of known answers, and every changed-range case is also checked
 * against straightTableChangedRanges, a separately computed reference. Corrections are checked to
 * name the before text each after range replaced. Random texts built from a small vocabulary and
 * varied separators drive both functions against the reference at many sizes and edit rates. Size
 * tests check that large texts are still compared and that a very large comparison yields an empty
 * list.
 */
#include "panel/ProofreadDiff.h"
#include "support/QtPrinters.h"
#include "support/panel/StraightTableDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

namespace quillmere::panel::ProofreadDiff {
// Readable failures for word and range lists.
inline void PrintTo(const TextRange &range, std::ostream *os)
{
    *os << '(' << range.location << ", " << range.length << ')';
}
// Prints the word's text, then its range, so a mismatched token list shows both what was split and
// where.
inline void PrintTo(const Token &token, std::ostream *os)
{
    PrintTo(token.text, os);
    PrintTo(token.range, os);
}

// Prints a correction as its range in after, followed by the before text it replaced.
inline void PrintTo(const Correction &correction, std::ostream *os)
{
    PrintTo(correction.range, os);
    *os << " replacing ";
    PrintTo(correction.original, os);
}
} // namespace quillmere::panel::ProofreadDiff

using namespace Qt::StringLiterals;
using namespace quillmere::panel::ProofreadDiff;
using quillmere::testing::straightTableChangedRanges;

namespace {

// --- Words ---------------------------------------------------------------------------------------

struct TokenCase {
    const char *name;
    QString text;
    // Tokens in text order, with ranges counted in UTF-16 units of text.
    QList<Token> expected;
};

class Tokenising : public ::testing::TestWithParam<TokenCase> {};

// Compares whole token lists, so a wrong offset or length fails as surely as a wrong word.
TEST_P(Tokenising, SplitsOnTheSevenWhitespaceUnitsOnly)
{
    EXPECT_EQ(tokens(GetParam().text), GetParam().expected);
}

// Builds two tokens, the first at offset 0 and the second at secondAt; for "ab\tc" that gives
// ("ab", (0, 2)) and ("c", (3, 1)).
QList<Token> pair(const QString &first, const QString &second, qsizetype secondAt)
{
    return {{first, {0, first.size()}}, {second, {secondAt, second.size()}}};
}

// The whole text becomes one token at offset 0, for separators that must not split.
QList<Token> single(const QString &word)
{
    return {{word, {0, word.size()}}};
}

// Space, tab, CR, LF, U+00A0, U+2028 and U+2029 split words, while vertical tab, form feed, em
// space and ideographic space stay inside them. In RunsAndEnds the leading "  \r\n " is five
// units, so "one" sits at 5 and "two" at 5 + 3 + 4 = 12. The emoji takes two units, so "fix"
// starts at 3.
INSTANTIATE_TEST_SUITE_P(
    Table, Tokenising,
    ::testing::Values(TokenCase{"Empty", u""_s, {}}, TokenCase{"OnlyWhitespace", u" \t\r\n\u00A0\u2028\u2029"_s, {}},
                      TokenCase{"Tab", u"ab\tc"_s, pair(u"ab"_s, u"c"_s, 3)},
                      TokenCase{"LineFeed", u"ab\nc"_s, pair(u"ab"_s, u"c"_s, 3)},
                      TokenCase{"CarriageReturn", u"ab\rc"_s, pair(u"ab"_s, u"c"_s, 3)},
                      TokenCase{"Space", u"ab c"_s, pair(u"ab"_s, u"c"_s, 3)},
                      TokenCase{"NoBreakSpace", u"ab\u00A0c"_s, pair(u"ab"_s, u"c"_s, 3)},
                      TokenCase{"LineSeparator", u"ab\u2028c"_s, pair(u"ab"_s, u"c"_s, 3)},
                      TokenCase{"ParagraphSeparator", u"ab\u2029c"_s, pair(u"ab"_s, u"c"_s, 3)},
                      TokenCase{"VerticalTabIsPartOfAWord", u"ab\u000Bc"_s, single(u"ab\u000Bc"_s)},
                      TokenCase{"FormFeedIsPartOfAWord", u"ab\u000Cc"_s, single(u"ab\u000Cc"_s)},
                      TokenCase{"EmSpaceIsPartOfAWord", u"ab\u2003c"_s, single(u"ab\u2003c"_s)},
                      TokenCase{"IdeographicSpaceIsPartOfAWord", u"ab\u3000c"_s, single(u"ab\u3000c"_s)},
                      TokenCase{"PunctuationStays", u"word, word."_s, pair(u"word,"_s, u"word."_s, 6)},
                      TokenCase{"RunsAndEnds", u"  \r\n one \t\t two  "_s, {{u"one"_s, {5, 3}}, {u"two"_s, {12, 3}}}},
                      TokenCase{"SurrogatePairCountsTwo", u"\U0001F600 fix"_s, pair(u"\U0001F600"_s, u"fix"_s, 3)}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// --- Changed ranges with known answers ---------------------------------------------------------

struct RangeCase {
    const char *name;
    QString before;
    QString after;
    QList<TextRange> expected;
};

class KnownRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(KnownRanges, MarkTheCorrectedWords)
{
    const RangeCase &c = GetParam();
    // Checking the reference on the same table makes sure the random tests below compare against a
    // reference that is itself right.
    EXPECT_EQ(changedRanges(c.before, c.after), c.expected);
    EXPECT_EQ(straightTableChangedRanges(c.before, c.after), c.expected) << "the reference disagrees";
}

// Ranges lie in after, so deleted words leave none. Changed words with only whitespace between
// merge: "x y" spans (0, 3). In RunSpansLineBreaks, x starts at 2 and z ends at 8, giving (2, 6).
// Canonically equivalent spellings such as é and e plus a combining accent count as equal. An
// equivalent form absent from before is still marked.
INSTANTIATE_TEST_SUITE_P(
    Table, KnownRanges,
    ::testing::Values(
        RangeCase{"Identical", u"the cat sat"_s, u"the cat sat"_s, {}},
        RangeCase{"OneWordFixed", u"teh cat sat"_s, u"the cat sat"_s, {{0, 3}}},
        RangeCase{"AdjacentWordsMerge", u"a b c"_s, u"x y c"_s, {{0, 3}}},
        RangeCase{"UnchangedWordsSplit", u"a b c d"_s, u"x b y d"_s, {{0, 1}, {4, 1}}},
        RangeCase{"EmptyBeforeMarksAllOfAfter", u""_s, u"  one two\tthree "_s, {{2, 13}}},
        RangeCase{"WhitespaceOnlyAfter", u"a b"_s, u" \n\t "_s, {}}, RangeCase{"EmptyAfter", u"a b"_s, u""_s, {}},
        RangeCase{"CaseSensitive", u"The cat"_s, u"the cat"_s, {{0, 3}}},
        RangeCase{"PunctuationIsPartOfTheWord", u"word here"_s, u"word, here"_s, {{0, 5}}},
        RangeCase{"WhitespaceChangesAreNoCorrection", u"a  b\nc"_s, u"a b c"_s, {}},
        RangeCase{"RangesCountUtf16Units", u"\U0001F600 teh"_s, u"\U0001F600 the"_s, {{3, 3}}},
        RangeCase{"RunSpansLineBreaks", u"a b c d"_s, u"a x\ny\r\nz d"_s, {{2, 6}}},
        // On a tie the walk moves on in before, so the second "b" is the changed one; trimming
        // the common suffix alone would mark the first.
        RangeCase{"TieAdvancesInBefore", u"a b"_s, u"b b"_s, {{2, 1}}},
        RangeCase{"SwappedWords", u"x a"_s, u"a x"_s, {{2, 1}}},
        RangeCase{"DeletedWordsLeaveNoRange", u"a very big cat"_s, u"a cat"_s, {}},
        RangeCase{"InsertedWordAtEnd", u"a cat"_s, u"a cat sat"_s, {{6, 3}}},
        RangeCase{"CanonicallyEquivalentWordsAreEqual", u"caf\u00E9 cr\u00E8me"_s, u"cafe\u0301 cre\u0300me"_s, {}},
        RangeCase{"AccentAddedIsACorrection", u"cafe creme"_s, u"caf\u00E9 creme"_s, {{0, 4}}},
        RangeCase{"EquivalentWordNotInBefore", u"x y"_s, u"x \u212B"_s, {{2, 1}}},
        RangeCase{"AngstromSignEqualsRingA", u"1 \u212B"_s, u"1 \u00C5"_s, {}}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// --- What each correction replaced -------------------------------------------------------------

TEST(Corrections, SayWhatTheyReplaced)
{
    // An original runs from the first to the last replaced before word, so it is "b c" for x, y,
    // z. It is a null QString when the range only adds words, as in the repeated-word case, where
    // the second "cat" at 8 replaces nothing.
    const struct {
        const char *name;
        QString before;
        QString after;
        QList<Correction> expected;
    } cases[] = {
        {"a fixed word", u"teh cat sat"_s, u"the cat sat"_s, {{{0, 3}, u"teh"_s}}},
        {"two fixes apart",
         u"Their going too the park"_s,
         u"They're going to the park"_s,
         {{{0, 7}, u"Their"_s}, {{14, 2}, u"too"_s}}},
        {"words replaced by more words", u"a b c d"_s, u"a x\ny\r\nz d"_s, {{{2, 6}, u"b c"_s}}},
        {"an added word replaced nothing", u"a cat"_s, u"a black cat"_s, {{{2, 5}, QString()}}},
        {"at the very end", u"the cat sta"_s, u"the cat sat"_s, {{{8, 3}, u"sta"_s}}},
        {"a repeated word", u"the the cat"_s, u"the cat cat"_s, {{{8, 3}, QString()}}},
        {"everything new", u""_s, u"one two"_s, {{{0, 7}, QString()}}},
    };
    for (const auto &c : cases) {
        // Names the failing case in the message, since the loop shares one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(corrections(c.before, c.after), c.expected);
    }
}

// --- Agreement with the straight table on generated texts ------------------------------------

// Words are drawn from a small vocabulary so ties and repeats are frequent; it holds two spellings
// of one word that are canonically equivalent and a word with punctuation attached.
// clang-format off
const QStringList kVocabulary = {u"a"_s,        u"b"_s,     u"c"_s,     u"the"_s,  u"the,"_s,   u"caf\u00E9"_s,
                                 u"cafe\u0301"_s, u"\U0001F600"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s,
                                 u"h"_s,        u"\u00FCber"_s, u"i"_s, u"j"_s};
// clang-format on
const QStringList kSeparators = {u" "_s, u" "_s, u"  "_s, u"\n"_s, u"\t"_s, u"\u00A0"_s, u"\r\n"_s};

struct RandomCase {
    const char *name;
    unsigned seed;
    int rounds;
    int maxWords;
    // Only the first vocabulary words of kVocabulary are drawn; a value of 2 or 3 forces many
    // repeats and ties.
    int vocabulary;     // how many words of kVocabulary are used
    bool edited;        // after is before with edits (else drawn on its own)
    int maxEditPercent; // of the words, when edited
    int maxMovedRun;    // words cut from after and put back elsewhere, when edited
};

class AgreesWithStraightTable : public ::testing::TestWithParam<RandomCase> {};

// Starts with a separator one time in three and follows every word with one, so each text ends in
// whitespace. " " appears twice in kSeparators, making a single space the most likely separator.
// The text draws from the same generator as the words, so one seed reproduces the whole round.
QString joinWords(const std::vector<int> &words, std::mt19937 &random)
{
    QString text;
    if (random() % 3 == 0)
        text += kSeparators[random() % kSeparators.size()];
    for (const int word : words) {
        text += kVocabulary[word];
        text += kSeparators[random() % kSeparators.size()];
    }
    return text;
}

TEST_P(AgreesWithStraightTable, OnGeneratedTexts)
{
    const RandomCase &c = GetParam();
    std::mt19937 random(c.seed);
    for (int round = 0; round < c.rounds; ++round) {
        const auto word = [&] { return int(random() % unsigned(c.vocabulary)); };
        // Before has between 0 and maxWords words, both ends included, so empty texts occur.
        std::vector<int> a(random() % unsigned(c.maxWords + 1));
        for (int &w : a)
            w = word();
        std::vector<int> b;
        if (c.edited) {
            // editPercent falls in 1..maxEditPercent, and each word is edited when its roll of
            // 0..99 is below it. The roll modulo 3 then picks the edit; with editPercent 40, a
            // roll of 7 gives 7 % 3 = 1, which inserts a new word before the kept one.
            const unsigned editPercent = 1 + random() % unsigned(c.maxEditPercent);
            for (const int w : a) {
                const unsigned roll = random() % 100;
                if (roll >= editPercent)
                    b.push_back(w);
                else if (roll % 3 == 0)
                    b.push_back(word()); // replaced
                else if (roll % 3 == 1) {
                    b.push_back(word()); // inserted
                    b.push_back(w);
                } // else deleted
            }
            // Cuts a run of 1..min(size, maxMovedRun) words from a start that keeps it inside b.
            // It then reinserts the run at any position 0..size of the shortened list, which can
            // be where it came from.
            if (c.maxMovedRun > 0 && !b.empty()) {
                const std::size_t length = 1 + random() % std::min<std::size_t>(b.size(), unsigned(c.maxMovedRun));
                const auto from = b.begin() + std::ptrdiff_t(random() % (b.size() - length + 1));
                std::vector<int> run(from, from + std::ptrdiff_t(length));
                b.erase(from, from + std::ptrdiff_t(length));
                b.insert(b.begin() + std::ptrdiff_t(random() % (b.size() + 1)), run.begin(), run.end());
            }
        } else {
            // Unrelated case: after is drawn independently of before, with its own length.
            b.resize(random() % unsigned(c.maxWords + 1));
            for (int &w : b)
                w = word();
        }
        const QString before = joinWords(a, random);
        const QString after = joinWords(b, random);
        // The reference fixes the expected ranges; ASSERT ends the test at the first disagreement
        // and prints both texts so the round can be reproduced.
        const QList<TextRange> expected = straightTableChangedRanges(before, after);
        ASSERT_EQ(changedRanges(before, after), expected)
            << "round " << round << "\nbefore: " << before.toStdString() << "\nafter: " << after.toStdString();
        QList<TextRange> corrected;
        // Corrections must yield exactly the changed ranges, in the same order, and each original
        // must be text found in before.
        for (const Correction &correction : corrections(before, after)) {
            corrected.append(correction.range);
            EXPECT_TRUE(before.contains(correction.original));
        }
        ASSERT_EQ(corrected, expected);
    }
}

// Word counts around 64 and 128 cross the machine-word boundaries of the rows. Light edits of
// long texts keep the walk near the diagonals, inside the first band the rows are computed over; a
// moved run takes it far off them, so the band has to prove itself too narrow and widen.
INSTANTIATE_TEST_SUITE_P(Table, AgreesWithStraightTable,
                         ::testing::Values(RandomCase{"TwoWordsShort", 1, 3000, 8, 2, false, 0, 0},
                                           RandomCase{"TwoWordsEdited", 2, 2000, 12, 2, true, 40, 0},
                                           RandomCase{"FewWordsAcrossWordBoundaries", 3, 600, 200, 3, true, 40, 0},
                                           RandomCase{"FewWordsUnrelated", 4, 600, 200, 3, false, 0, 0},
                                           RandomCase{"WholeVocabularyEdited", 5, 600, 300, 16, true, 40, 0},
                                           RandomCase{"WholeVocabularyUnrelated", 6, 300, 300, 16, false, 0, 0},
                                           RandomCase{"LongTexts", 7, 20, 1500, 16, true, 40, 0},
                                           RandomCase{"LongTextsLightlyEdited", 8, 30, 2000, 16, true, 3, 0},
                                           RandomCase{"LongTextsWithAMovedRun", 9, 40, 1500, 16, true, 3, 600},
                                           RandomCase{"FewWordsWithAMovedRun", 10, 300, 400, 3, true, 10, 150}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

// Texts beyond the table's old limit of 400,000 cells are still compared, and exactly.
TEST(ChangedRanges, SevenHundredWordsEachMatchTheStraightTable)
{
    std::mt19937 random(700);
    // 700 words against 700 gives 490,000 cells, more than the 400,000 named above.
    std::vector<int> a(700);
    for (int &w : a)
        w = int(random() % 8);
    std::vector<int> b = a;
    // Forty random substitutions from eight words; some may redraw the same word.
    for (int k = 0; k < 40; ++k)
        b[random() % b.size()] = int(random() % 8);
    const QString before = joinWords(a, random);
    const QString after = joinWords(b, random);
    const QList<TextRange> expected = straightTableChangedRanges(before, after);
    // Guards against every substitution having redrawn the same word, which would leave nothing to
    // compare.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(changedRanges(before, after), expected);
}

// Composed spellings sent, decomposed ones back: enough different words that the word table grows
// while it takes in their normal forms.
TEST(ChangedRanges, ManyWordsMeetTheirCanonicalEquivalents)
{
    QString before;
    QString after;
    // The number suffix makes 2,000 distinct words, each composed in before and decomposed in
    // after.
    for (int k = 0; k < 2000; ++k) {
        before += u"caf\u00E9"_s + QString::number(k) + u' ';
        after += u"cafe\u0301"_s + QString::number(k) + u' ';
    }
    // "fin" has no trailing space, so it is the last three units of after and the only word
    // without an equivalent in before.
    after += u"fin"_s;
    EXPECT_EQ(changedRanges(before, after), (QList<TextRange>{{after.size() - 3, 3}}));
}

// --- Size ----------------------------------------------------------------------------------------

QString numberedWords(int count, int changedAt)
{
    // Word k is "w" followed by k % 5000, so names repeat after 5,000 words. A changedAt of -1
    // never matches, leaving every word unchanged.
    QString text;
    for (int k = 0; k < count; ++k)
        text += (k == changedAt ? u"fixed"_s : u"w"_s + QString::number(k % 5000)) + u' ';
    return text;
}

TEST(ChangedRanges, LargeTextsAreCompared)
{
    // Before and after share 10,000 words apart from word 7,500, which after spells "fixed".
    const QString before = numberedWords(10'000, -1);
    const QString after = numberedWords(10'000, 7'500);
    // "fixed" occurs only once, so indexOf gives the offset of the single changed word.
    const qsizetype at = after.indexOf(u"fixed"_s);
    EXPECT_EQ(changedRanges(before, after), (QList<TextRange>{{at, 5}}));
}

// The texts differ from word 0 on, yet the test expects an empty list rather than any range.
TEST(ChangedRanges, UnreasonablyLargeComparisonIsSkipped)
{
    // 70,000 words against 4,000 differing from the first word on.
    EXPECT_TRUE(changedRanges(numberedWords(70'000, 0), numberedWords(4'000, -1)).isEmpty());
}

} // namespace
