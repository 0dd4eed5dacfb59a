// The two remembered panel sizes: their text form, and what a stored text that is not one gives.

#include "panel/PanelSizes.h"

#include "platform/fake/MemoryPreferences.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::panel;
using namespace Qt::StringLiterals;

namespace {

// Each row pairs a stored text and a group with the size the parser must return, or nullopt where
// the text must be rejected. The rows fix the group minimums at 280x300 for tiles and 560x300 for
// results. For example, "900x200" for results keeps its width and only the height rises to 300,
// while "100x100" is raised on both sides. Fractions round to the nearest whole: 700.6 gives 701
// and 420.4 gives 420. Negative sides are raised like small ones, and an upper-case X does not
// separate the two sides.
TEST(PanelSizes, storedTextReadsAsASizeRaisedToTheGroupsMinimumOrAsNothing)
{
    const struct {
        QString text;
        PanelSizeGroup group;
        std::optional<QSize> size;
    } cases[] = {
        {u"640x420"_s, PanelSizeGroup::tiles, QSize(640, 420)},
        {u"100x100"_s, PanelSizeGroup::tiles, QSize(280, 300)},
        {u"100x100"_s, PanelSizeGroup::results, QSize(560, 300)},
        {u"900x200"_s, PanelSizeGroup::results, QSize(900, 300)},
        {u"700.6x420.4"_s, PanelSizeGroup::tiles, QSize(701, 420)},
        {u"x640xx420x"_s, PanelSizeGroup::tiles, QSize(640, 420)}, // empty pieces are skipped
        {u"-800x-600"_s, PanelSizeGroup::tiles, QSize(280, 300)},
        {u"abc"_s, PanelSizeGroup::results, std::nullopt},
        {u""_s, PanelSizeGroup::tiles, std::nullopt},
        {u"640"_s, PanelSizeGroup::tiles, std::nullopt},
        {u"640x420x10"_s, PanelSizeGroup::tiles, std::nullopt},
        {u"640xtall"_s, PanelSizeGroup::tiles, std::nullopt},
        {u"nanx420"_s, PanelSizeGroup::tiles, std::nullopt},
        {u"infx420"_s, PanelSizeGroup::tiles, std::nullopt},
        {u"1e300x420"_s, PanelSizeGroup::tiles, std::nullopt},
        {u"640X420"_s, PanelSizeGroup::tiles, std::nullopt},
    };
    // The table rows have no names, so the stored text is streamed into each failure message to
    // show which row failed.
    for (const auto &c : cases)
        EXPECT_EQ(parseStoredPanelSize(c.text, c.group), c.size) << c.text.toStdString();
}

// 640.5 rounds up to 641 and 420.49 rounds down to 420. Rounding comes before raising to the
// minimum, so a value that rounds below the minimum is still raised.
TEST(PanelSizes, writtenTextIsRoundedHalvesAwayFromZeroAndRaisedToTheMinimum)
{
    EXPECT_EQ(storedPanelSizeText(QSizeF(640.5, 420.49), PanelSizeGroup::tiles), u"641x420"_s);
    // 299.5 rounds up to 300, which is exactly the tiles minimum height, so nothing is raised
    // here.
    EXPECT_EQ(storedPanelSizeText(QSizeF(700, 299.5), PanelSizeGroup::tiles), u"700x300"_s);
    // 559.4 rounds to 559, one below the results minimum width, so 560 is written. The height 250
    // is raised to 300.
    EXPECT_EQ(storedPanelSizeText(QSizeF(559.4, 250), PanelSizeGroup::results), u"560x300"_s);
    EXPECT_EQ(storedPanelSizeText(QSizeF(801, 333), PanelSizeGroup::results), u"801x333"_s);
}

// With nothing stored, the results default of 800x300 is wider than that group's 560 minimum.
// Remembering tiles writes only "floatingPanelSize.tiles", in the same WxH text that
// parseStoredPanelSize reads.
TEST(PanelSizes, eachGroupRemembersItsOwnSizeUnderItsOwnKey)
{
    platform::MemoryPreferences preferences;
    PanelSizeMemory sizes(preferences);
    EXPECT_EQ(sizes.size(PanelSizeGroup::tiles), QSize(280, 300));
    EXPECT_EQ(sizes.size(PanelSizeGroup::results), QSize(800, 300));

    sizes.remember(PanelSizeGroup::tiles, QSizeF(700, 420));
    EXPECT_EQ(preferences.string(u"floatingPanelSize.tiles"_s), u"700x420"_s);
    EXPECT_EQ(sizes.size(PanelSizeGroup::tiles), QSize(700, 420));
    EXPECT_EQ(sizes.size(PanelSizeGroup::results), QSize(800, 300));
    // The untouched group is not written with its default, so its key stays absent.
    EXPECT_FALSE(preferences.contains(u"floatingPanelSize.results"_s));
}

// A text that does not parse and a value that is not text both give the group's default. Each also
// logs exactly one warning naming its key under the quillmere.panel category.
TEST(PanelSizes, aStoredValueThatIsNotASizeGivesTheDefaultAndSaysSo)
{
    platform::MemoryPreferences preferences;
    preferences.setValue(u"floatingPanelSize.results"_s, u"abc"_s);
    preferences.setValue(u"floatingPanelSize.tiles"_s, qint64(640)); // not even text
    PanelSizeMemory sizes(preferences);
    // The capture starts after PanelSizeMemory is built, so the counts below cover only what the
    // two size() calls log.
    LogCapture log("quillmere.panel", QtWarningMsg);

    EXPECT_EQ(sizes.size(PanelSizeGroup::results), QSize(800, 300));
    EXPECT_EQ(sizes.size(PanelSizeGroup::tiles), QSize(280, 300));
    EXPECT_EQ(log.countContaining(u"floatingPanelSize.results"_s), 1);
    EXPECT_EQ(log.countContaining(u"floatingPanelSize.tiles"_s), 1);
    // The user's value stays until a size replaces it.
    EXPECT_EQ(preferences.string(u"floatingPanelSize.results"_s), u"abc"_s);
}

} // namespace
