/*
 * Tests migrateDefaultActions. It takes stored groups, an optional list of the built-in actions
 * already seen, the built-in groups and a library. It returns the migrated groups, a changed flag
 * and the new seen list. Cases are written as rows of plain strings: groupsFrom builds them into
 * groups, and layoutOf prints both sides as "action|title|icon|colour" strings, so ids and sort
 * orders do not enter the table comparison. A small built-in set and a small library keep each
 * case's effect visible. The last test runs against the real shipped set and catalogue.
 */
#include "ModelSamples.h"
#include "RecordPrinters.h"

#include "model/DefaultActionMigration.h"
#include "model/DefaultTiles.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillmere::model;
using namespace quillmere::testing;

namespace {

// A tile as the cases see it; a null action is a tile without one.
struct TileRow {
    const char *action;
    const char *title;
    const char *icon;
    const char *color;
};

struct GroupRow {
    const char *name;
    std::vector<TileRow> tiles;
};

// The sortOrder comes from the caller; groupsFrom passes the tile's position in its row.
AITile tileFrom(const TileRow &row, qint64 sortOrder)
{
    AITile tile =
        makeTile(QString::fromUtf8(row.title),
                 row.action ? std::optional<QString>(QString::fromUtf8(row.action)) : std::nullopt, sortOrder);
    tile.icon = QString::fromUtf8(row.icon);
    tile.color = QString::fromUtf8(row.color);
    return tile;
}

QList<TileGroup> groupsFrom(const std::vector<GroupRow> &rows)
{
    QList<TileGroup> groups;
    for (const GroupRow &row : rows) {
        QList<AITile> tiles;
        for (const TileRow &tile : row.tiles)
            tiles.append(tileFrom(tile, tiles.size()));
        groups.append(makeGroup(QString::fromUtf8(row.name), tiles, groups.size()));
    }
    return groups;
}

// "action|title|icon|colour" per tile, per group: readable when a case fails.
using Layout = std::vector<std::vector<std::string>>;

Layout layoutOf(const QList<TileGroup> &groups)
{
    Layout layout;
    for (const TileGroup &group : groups) {
        std::vector<std::string> tiles;
        for (const AITile &tile : group.tiles) {
            tiles.push_back(
                QStringList{tile.action.value_or(QStringLiteral("<none>")), tile.title, tile.icon, tile.color}
                    .join(u'|')
                    .toStdString());
        }
        layout.push_back(tiles);
    }
    return layout;
}

// Expected rows go through the same building as the inputs, so both sides of a comparison are
// printed alike.
Layout layoutOf(const std::vector<GroupRow> &groups)
{
    return layoutOf(groupsFrom(groups));
}

// A small built-in set and library, so each case shows exactly what moves.
constexpr TileRow kProofread{"proofread", "Proofread", "checkmark.seal", "#4A78E0"};
constexpr TileRow kEmojify{"emojify", "Emojify", "wand.and.stars", "#4A78E0"};
constexpr TileRow kX{"x", "X Tool", "x.icon", "#112233"};
constexpr TileRow kY{"y", "Y Tool", "y.icon", "#445566"};
constexpr TileRow kSimplify{"simplify", "Simplify", "line.3.horizontal.decrease", "#4A78E0"};
constexpr const char *kCustomAction = "custom_0F3E9A26-7B3C-4C0E-9C55-7D1F2B0A9E11";
constexpr TileRow kCustom{kCustomAction, "Haiku", "wand.and.sparkles.inverse", "#00A3A3"};
constexpr TileRow kPromptOnly{nullptr, "Old prompt", "square.and.pencil", "#00A3A3"};

const QList<TileGroup> &builtInGroups()
{
    // Built once on first use and shared by every case.
    static const QList<TileGroup> groups = [] {
        QList<TileGroup> built = groupsFrom({{"Essentials", {kProofread, kEmojify, kX}}, {"Extras", {kY}}});
        // Built-in tiles never carry prompt settings; a copy must not either.
        AITile &x = built.first().tiles.last();
        x.actionCodes = QStringList{QStringLiteral("concise")};
        x.sourceLanguage = QStringLiteral("en");
        return built;
    }();
    return groups;
}

const QList<LibraryCategory> &library()
{
    // One category holding two prompts, simplify and a proofread entry that shares a built-in
    // code.
    static const QList<LibraryCategory> categories{
        {QStringLiteral("rewrite"),
         QStringLiteral("Rewrite"),
         QStringLiteral("pencil"),
         {{QStringLiteral("Simplify"), QString(), QStringLiteral("line.3.horizontal.decrease"), QString(),
           QStringLiteral("Rewrite"), QStringLiteral("simplify")},
          // Built-in values win over a library entry with the same code.
          {QStringLiteral("Proofread (library)"), QString(), QStringLiteral("library.icon"), QString(),
           QStringLiteral("Rewrite"), QStringLiteral("proofread")}}}};
    return categories;
}

// With kAllBuiltIn nothing is new. kAllButX leaves x as the only unseen built-in.
const QStringList kAllBuiltIn{QStringLiteral("proofread"), QStringLiteral("emojify"), QStringLiteral("x"),
                              QStringLiteral("y")};
const QStringList kAllButX{QStringLiteral("proofread"), QStringLiteral("emojify"), QStringLiteral("y")};

struct MigrationCase {
    const char *name;
    std::vector<GroupRow> before;
    // std::nullopt and an empty list differ: the first means nothing is new, the second that every
    // built-in tool is new.
    std::optional<QStringList> seen;
    std::vector<GroupRow> after;
    bool changed;
};

class DefaultActionMigrationCases : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(DefaultActionMigrationCases, BringTilesInLineWithTheBuiltInTools)
{
    const MigrationCase &c = GetParam();
    const QList<TileGroup> before = groupsFrom(c.before);
    const DefaultActionMigration result = migrateDefaultActions(before, c.seen, builtInGroups(), library());
    EXPECT_EQ(layoutOf(result.groups), layoutOf(c.after));
    EXPECT_EQ(result.changed, c.changed);
    if (!c.changed) {
        // An unchanged migration must return the input groups equal in every field, ids included.
        EXPECT_EQ(result.groups, before) << "nothing may move when nothing changed";
    }
    // Whatever the input list was, the returned seen list is the full built-in action list.
    EXPECT_EQ(result.seenDefaultActions, kAllBuiltIn);
}

// Cases to note. Polish becomes emojify. An unseen built-in joins only the first group whose name
// matches exactly, so "essentials" gets nothing, and it is not duplicated there. "customize" and
// "" are retired while the custom_ tile and the action-less tile stay. Library tiles keep their
// own colour when refreshed.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultActionMigrationCases,
    ::testing::ValuesIn(std::vector<MigrationCase>{
        {"UpToDate",
         {{"Essentials", {kProofread, kEmojify, kCustom, kPromptOnly}}},
         kAllBuiltIn,
         {{"Essentials", {kProofread, kEmojify, kCustom, kPromptOnly}}},
         false},
        {"LegacyPolishBecomesEmojify",
         {{"Mine", {{"polish", "Polish", "paintbrush", "#000000"}}}},
         kAllBuiltIn,
         {{"Mine", {kEmojify}}},
         true},
        {"UnseenBuiltInJoinsTheSameNamedGroup",
         {{"Mine", {}}, {"Essentials", {kProofread}}},
         kAllButX,
         {{"Mine", {}}, {"Essentials", {kProofread, kX}}},
         true},
        {"SeenBuiltInIsNotBroughtBack",
         {{"Essentials", {kProofread}}},
         kAllBuiltIn,
         {{"Essentials", {kProofread}}},
         false},
        {"NoSeenListMeansNothingIsNew",
         {{"Essentials", {kProofread}}},
         std::nullopt,
         {{"Essentials", {kProofread}}},
         false},
        {"EmptySeenListMakesEveryToolNew",
         {{"Essentials", {kProofread}}, {"Extras", {}}},
         QStringList{},
         {{"Essentials", {kProofread, kEmojify, kX}}, {"Extras", {kY}}},
         true},
        {"WithoutASameNamedGroupNothingIsAdded",
         {{"Mine", {kProofread}}, {"essentials", {}}},
         kAllButX,
         {{"Mine", {kProofread}}, {"essentials", {}}},
         false},
        {"OnlyTheFirstSameNamedGroupGetsIt",
         {{"Essentials", {}}, {"Essentials", {}}},
         kAllButX,
         {{"Essentials", {kX}}, {"Essentials", {}}},
         true},
        {"PresentInThatGroupIsNotDuplicated", {{"Essentials", {kX}}}, kAllButX, {{"Essentials", {kX}}}, false},
        {"PresentInAnotherGroupIsStillAdded",
         {{"Mine", {kX}}, {"Essentials", {}}},
         kAllButX,
         {{"Mine", {kX}}, {"Essentials", {kX}}},
         true},
        {"RetiresUnknownActionsButKeepsCustomAndPromptOnlyTiles",
         {{"Essentials",
           {{"retired", "Retired", "circle", "#000000"},
            kCustom,
            kPromptOnly,
            {"customize", "C", "circle", "#000000"},
            {"", "Empty", "circle", "#000000"}}}},
         kAllBuiltIn,
         {{"Essentials", {kCustom, kPromptOnly}}},
         true},
        {"RefreshesTitleIconAndColourOfBuiltInTiles",
         {{"Mine", {{"proofread", "Old", "old.icon", "#000000"}}}},
         kAllBuiltIn,
         {{"Mine", {kProofread}}},
         true},
        {"RefreshesTitleAndIconOfLibraryTilesButKeepsTheirColour",
         {{"Mine", {{"simplify", "Old", "old.icon", "#123456"}}}},
         kAllBuiltIn,
         {{"Mine", {{"simplify", "Simplify", "line.3.horizontal.decrease", "#123456"}}}},
         true},
        {"LeavesCustomAndPromptOnlyTilesAsTheyAre",
         {{"Mine", {{kCustomAction, "Proofread", "old.icon", "#000000"}, {nullptr, "Proofread", "x", "#000000"}}}},
         kAllBuiltIn,
         {{"Mine", {{kCustomAction, "Proofread", "old.icon", "#000000"}, {nullptr, "Proofread", "x", "#000000"}}}},
         false},
    }),
    [](const auto &param) { return std::string(param.param.name); });

TEST(DefaultActionMigration, AddsAFreshCopyWithoutPromptSettings)
{
    const QList<TileGroup> before = groupsFrom({{"Essentials", {}}});
    const DefaultActionMigration result = migrateDefaultActions(before, kAllButX, builtInGroups(), library());
    ASSERT_EQ(result.groups.first().tiles.size(), 1);
    const AITile &copy = result.groups.first().tiles.first();
    // Index 2 of the first built-in group is X, the only unseen tool under kAllButX.
    const AITile &builtIn = builtInGroups().first().tiles.at(2);
    EXPECT_NE(copy.id, builtIn.id);
    EXPECT_FALSE(copy.id.isNull());
    // The copy has its own fresh id but keeps the built-in's other fields. Only actionCodes and
    // sourceLanguage are cleared.
    EXPECT_EQ(copy.sortOrder, builtIn.sortOrder);
    EXPECT_EQ(copy.isEnabled, builtIn.isEnabled);
    EXPECT_EQ(copy.useGradient, builtIn.useGradient);
    EXPECT_EQ(copy.prompt, builtIn.prompt);
    EXPECT_EQ(copy.actionCodes, std::nullopt);
    EXPECT_EQ(copy.sourceLanguage, std::nullopt);
}

TEST(DefaultActionMigration, RefreshTouchesOnlyTitleIconAndColour)
{
    QList<TileGroup> before = groupsFrom({{"Mine", {{"polish", "Polish", "paintbrush", "#000000"}}}});
    AITile &tile = before.first().tiles.first();
    tile.prompt = QStringLiteral("kept");
    tile.isEnabled = false;
    tile.sortOrder = 42;
    tile.useGradient = false;
    tile.actionCodes = QStringList{QStringLiteral("concise")};
    tile.sourceLanguage = QStringLiteral("de");

    // The legacy polish tile is renamed to emojify and takes the built-in's title, icon and
    // colour. Its prompt, enabled flag, sortOrder, gradient and prompt settings stay, and the
    // group keeps its id.
    const DefaultActionMigration result = migrateDefaultActions(before, kAllBuiltIn, builtInGroups(), library());
    AITile expected = tile;
    expected.action = QStringLiteral("emojify");
    expected.title = QStringLiteral("Emojify");
    expected.icon = QStringLiteral("wand.and.stars");
    expected.color = QStringLiteral("#4A78E0");
    EXPECT_EQ(result.groups.first().tiles.first(), expected);
    EXPECT_EQ(result.groups.first().id, before.first().id);
}

TEST(DefaultActionMigration, KeepsTheShippedSetAndLibraryTilesAsTheyAre)
{
    QList<TileGroup> stored = buildDefaultTileGroups();
    AITile french = makeTile(QStringLiteral("Translate to French"), QStringLiteral("translate_fr"), 12);
    french.icon = QStringLiteral("globe");
    stored.first().tiles.append(french);

    // With an empty seen list every shipped tool is new, but each one is already in the same-named
    // group, so neither case adds or changes anything. The translate_fr tile, a library tool, also
    // stays as it is.
    for (const std::optional<QStringList> &seen :
         {std::optional<QStringList>(), std::optional<QStringList>(QStringList{})}) {
        const DefaultActionMigration result =
            migrateDefaultActions(stored, seen, defaultTileGroups(), libraryCategories());
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(result.groups, stored);
        EXPECT_EQ(result.seenDefaultActions.size(), 12);
        EXPECT_EQ(result.seenDefaultActions.last(), QStringLiteral("command"));
    }
}

} // namespace
