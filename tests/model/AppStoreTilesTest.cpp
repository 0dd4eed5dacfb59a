/*
 * Tests the AppStore's tile and custom prompt operations on the simulated machine from
 * AppStoreFixture. TileOperations installs groups and prompts, starts the store and records the
 * preference write count at that moment, so each test counts only the saves its own calls cause.
 * The tests check the resulting groups, the prompts, the stored copies and the sync store. Two
 * table-driven suites cover the harder rules. OwnedTiles decides which tiles go or change with a
 * custom prompt when it is deleted or edited. Reorder checks the sortOrder values that
 * reorderTiles hands out and when it saves.
 */
#include "AppStoreFixture.h"

#include "model/RecordCoding.h"

using namespace quillmere::model;
using namespace quillmere::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// kWand and kPencil are the two icons that, per the kOwnedTiles table, let an action-less tile
// count as a custom prompt's tile; kWand is also the icon given to a tile added to the keyboard.
const QString kWand = u"wand.and.sparkles.inverse"_s;
const QString kPencil = u"square.and.pencil"_s;

// Tile titles per group.
QList<QStringList> layout(const QList<TileGroup> &groups)
{
    // An empty group stays an empty list, so expectations such as {{"B"}, {}} show which group
    // lost its tiles.
    QList<QStringList> titles;
    for (const TileGroup &group : groups)
        titles.append(titlesOf(group.tiles));
    return titles;
}

class TileOperations : public AppStoreTest {
protected:
    AppStore &startWith(const QList<TileGroup> &groups, const QList<CustomPrompt> &prompts = {})
    {
        mac.install(groups, prompts, true);
        AppStore &store = mac.start();
        // Taken after start(), so any write the store makes while starting is not counted by
        // writesSinceStart.
        writesBefore = mac.preferences.writeCount();
        return store;
    }
    [[nodiscard]] int writesSinceStart() const { return mac.preferences.writeCount() - writesBefore; }

    int writesBefore = 0;
};

TEST_F(TileOperations, EnabledTilesAreStablySortedAcrossGroups)
{
    AppStore &store =
        startWith({makeGroup(u"One"_s, {makeTile(u"A"_s, u"proofread"_s, 2), makeTile(u"B"_s, u"concise"_s, 0, false),
                                        makeTile(u"C"_s, u"emojify"_s, 1)}),
                   makeGroup(u"Two"_s, {makeTile(u"D"_s, u"summarize"_s, 1), makeTile(u"E"_s, u"friendly"_s, -1)})});
    // Disabled B is left out. The rest sort by sortOrder across both groups: E(-1), C(1), D(1),
    // A(2). C and D tie at 1, and C stays first because its group comes first.
    EXPECT_EQ(titlesOf(store.enabledTiles()), (QStringList{u"E"_s, u"C"_s, u"D"_s, u"A"_s}));
}

TEST_F(TileOperations, ContainsMatchesExactlyAndNeverAnAbsentAction)
{
    AITile promptOnly = makeLegacyPromptTile(u"Old"_s, u"Write a haiku"_s, kPencil);
    AppStore &store =
        startWith({makeGroup(u"One"_s, {makeTile(u"A"_s, u"proofread"_s)}), makeGroup(u"Two"_s, {promptOnly})});
    EXPECT_TRUE(store.containsTileWithAction(u"proofread"_s));
    // Matching is exact: a different case or a trailing space misses, and an empty action finds
    // nothing, even though the prompt-only tile in group Two has no action at all.
    EXPECT_FALSE(store.containsTileWithAction(u"Proofread"_s));
    EXPECT_FALSE(store.containsTileWithAction(u""_s));
    EXPECT_TRUE(store.containsTileWithPrompt(u"Write a haiku"_s));
    EXPECT_FALSE(store.containsTileWithPrompt(u"Write a haiku "_s));
}

TEST_F(TileOperations, RemovingByActionOrPromptCleansEveryGroupAndSavesOnce)
{
    AITile haiku = makeLegacyPromptTile(u"Haiku"_s, u"Write a haiku"_s, kWand);
    // A custom_ action for some other prompt, given the same text, so that removing by prompt must
    // also catch a tile that has an action.
    AITile customHaiku = makeTile(u"Haiku too"_s, u"custom_0F3E9A26-7B3C-4C0E-9C55-7D1F2B0A9E11"_s);
    customHaiku.prompt = u"Write a haiku"_s;
    AppStore &store =
        startWith({makeGroup(u"One"_s, {makeTile(u"A"_s, u"proofread"_s), haiku, makeTile(u"B"_s, u"concise"_s)}),
                   makeGroup(u"Two"_s, {makeTile(u"A2"_s, u"proofread"_s), customHaiku})});
    // The sync store keeps its own count; each removal must add exactly one write there as well as
    // one to preferences.
    const int cloudWrites = mac.syncStore.writeCount();

    store.removeTilesWithAction(u"proofread"_s);
    EXPECT_EQ(layout(store.groups()), (QList<QStringList>{{u"Haiku"_s, u"B"_s}, {u"Haiku too"_s}}));
    // Two groups lost a tile, yet the groups are saved only once.
    EXPECT_EQ(writesSinceStart(), 1);
    EXPECT_EQ(mac.syncStore.writeCount(), cloudWrites + 1);

    store.removeTilesWithPrompt(u"Write a haiku"_s);
    EXPECT_EQ(layout(store.groups()), (QList<QStringList>{{u"B"_s}, {}}));
    EXPECT_EQ(mac.storedGroups(), store.groups());
    EXPECT_EQ(syncedGroups(*cloud), store.groups());
    EXPECT_EQ(writesSinceStart(), 2);
}

TEST_F(TileOperations, RemovingWithNoMatchStillSavesTheGroups)
{
    // Nothing is installed here, so the store starts without stored groups.
    AppStore &store = mac.start();
    store.removeTilesWithAction(u"no_such_action"_s);
    // Like assigning the groups back: the built-ins are now stored here.
    EXPECT_EQ(mac.storedGroups(), store.groups());

    // With no group left, a removal has nothing to write, unlike the no-match case above.
    store.setGroups({});
    const int writes = mac.preferences.writeCount();
    store.removeTilesWithPrompt(u"anything"_s);
    EXPECT_EQ(mac.preferences.writeCount(), writes) << "no group, nothing written";
}

TEST_F(TileOperations, AddingAPromptToTheKeyboardTwiceMakesOneTile)
{
    CustomPrompt prompt = makePrompt(u"Haiku"_s, u"Write a haiku"_s);
    prompt.actionCodes = QStringList{u"concise"_s, u"translate_de"_s};
    prompt.sourceLanguage = u"en"_s;
    AppStore &store = startWith(
        {makeGroup(u"One"_s, {makeTile(u"A"_s, u"proofread"_s, 0), makeTile(u"Off"_s, u"concise"_s, 9, false)}),
         makeGroup(u"Two"_s, {makeTile(u"B"_s, u"emojify"_s, 1)})},
        {makePrompt(u"Other"_s, u"x"_s), prompt});

    store.setAddedToKeyboard(true, prompt.id);
    // The second call must not add a second tile; group One grows from 2 to 3 tiles only once.
    store.setAddedToKeyboard(true, prompt.id);

    EXPECT_TRUE(store.customPrompts().at(1).isAddedToKeyboard);
    EXPECT_FALSE(store.customPrompts().at(0).isAddedToKeyboard);
    EXPECT_EQ(mac.storedPrompts(), store.customPrompts());
    ASSERT_EQ(store.groups().first().tiles.size(), 3);
    EXPECT_EQ(store.groups().at(1).tiles.size(), 1);
    const AITile tile = store.groups().first().tiles.last();
    EXPECT_EQ(tile.title, u"Haiku"_s);
    EXPECT_EQ(tile.prompt, u"Write a haiku"_s);
    EXPECT_EQ(tile.icon, kWand);
    EXPECT_EQ(tile.color, u"#00A3A3"_s);
    EXPECT_TRUE(tile.isEnabled);
    EXPECT_TRUE(tile.useGradient);
    // The enabled tiles hold orders 0 (A) and 1 (B in group Two). The disabled tile's 9 is not
    // counted, so the new tile gets 2.
    EXPECT_EQ(tile.sortOrder, 2) << "placed after the enabled tiles";
    // The tile's action ties it to the prompt: custom_ followed by the prompt's id in upper case,
    // without braces.
    EXPECT_EQ(tile.action, "custom_"_L1 + prompt.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(tile.actionCodes, prompt.actionCodes);
    EXPECT_EQ(tile.sourceLanguage, prompt.sourceLanguage);
    EXPECT_FALSE(tile.id.isNull());
    EXPECT_EQ(mac.storedGroups(), store.groups());

    // Taking the prompt off the keyboard removes its tile again; no tile with that action remains
    // in any group.
    store.setAddedToKeyboard(false, prompt.id);
    EXPECT_FALSE(store.customPrompts().at(1).isAddedToKeyboard);
    EXPECT_EQ(store.groups().first().tiles.size(), 2);
    EXPECT_FALSE(store.containsTileWithAction(*tile.action));
}

TEST_F(TileOperations, AddingToTheKeyboardKeepsATileThatIsAlreadySomewhere)
{
    const CustomPrompt prompt = makePrompt(u"Haiku"_s, u"Write a haiku"_s);
    const AITile synced = makeTile(u"Haiku"_s, prompt.tileAction());
    // The prompt's tile already sits in group Two, so adding to the keyboard only sets the flag
    // and puts no copy into group One.
    AppStore &store = startWith({makeGroup(u"One"_s, {}), makeGroup(u"Two"_s, {synced})}, {prompt});
    store.setAddedToKeyboard(true, prompt.id);
    EXPECT_TRUE(store.customPrompts().first().isAddedToKeyboard);
    EXPECT_EQ(layout(store.groups()), (QList<QStringList>{{}, {u"Haiku"_s}}));
}

TEST_F(TileOperations, UnknownPromptIdsChangeNothing)
{
    AppStore &store = startWith({makeGroup(u"One"_s, {makeTile(u"A"_s, u"proofread"_s)})},
                                {makePrompt(u"Haiku"_s, u"Write a haiku"_s)});
    const QUuid unknown = QUuid::createUuid();
    // Neither call finds a prompt with this id, so no write happens and the prompt list keeps its
    // one entry.
    store.setAddedToKeyboard(true, unknown);
    store.updateCustomPrompt(unknown, u"Name"_s, u"Text"_s, std::nullopt, std::nullopt);
    EXPECT_EQ(writesSinceStart(), 0);
    EXPECT_EQ(store.customPrompts().size(), 1);
}

TEST_F(TileOperations, APromptTileNeedsAGroupToGoInto)
{
    const CustomPrompt prompt = makePrompt(u"Haiku"_s, u"Write a haiku"_s);
    // With no groups there is nowhere to put the tile, so nothing is written, yet
    // setAddedToKeyboard still sets the prompt's flag.
    AppStore &store = startWith({}, {prompt});
    store.addCustomPromptTile(prompt);
    EXPECT_TRUE(store.groups().isEmpty());
    EXPECT_EQ(writesSinceStart(), 0);
    store.setAddedToKeyboard(true, prompt.id);
    EXPECT_TRUE(store.groups().isEmpty());
    EXPECT_TRUE(store.customPrompts().first().isAddedToKeyboard);
}

// One row describes the shape of a tile next to a prompt; belongs says whether the store must
// treat that tile as the prompt's own.
struct OwnedTileCase {
    const char *name;
    bool hasAction;
    bool ownAction; // custom_<the prompt's id>, else the action below
    const char *otherAction;
    const char *icon;
    bool sameTitle;
    bool samePrompt;
    bool belongs;
};

// Which tiles count as a custom prompt's tile: its custom_ action, or an older prompt-only tile
// with the editor's icon, the prompt's name and its text.
constexpr OwnedTileCase kOwnedTiles[] = {
    {"OwnAction", true, true, nullptr, "circle", false, false, true},
    {"LegacyWand", false, false, nullptr, "wand.and.sparkles.inverse", true, true, true},
    {"LegacyPencil", false, false, nullptr, "square.and.pencil", true, true, true},
    {"LegacyOtherIcon", false, false, nullptr, "star", true, true, false},
    {"LegacyOtherTitle", false, false, nullptr, "wand.and.sparkles.inverse", false, true, false},
    {"LegacyOtherPrompt", false, false, nullptr, "square.and.pencil", true, false, false},
    {"LegacyLookWithAnAction", true, false, "proofread", "wand.and.sparkles.inverse", true, true, false},
    {"AnotherPromptsTile", true, false, "custom_0F3E9A26-7B3C-4C0E-9C55-7D1F2B0A9E11", "circle", true, true, false},
};

class OwnedTiles : public TileOperations, public ::testing::WithParamInterface<OwnedTileCase> {
protected:
    AITile tileFor(const CustomPrompt &prompt) const
    {
        // Builds the tile from the row. It has no action, the prompt's own custom_ action, or
        // otherAction. Its title and text either match the prompt or differ. Its icon is taken
        // from the row.
        const OwnedTileCase &c = GetParam();
        const std::optional<QString> action =
            !c.hasAction
                ? std::nullopt
                : std::optional<QString>(c.ownAction ? prompt.tileAction() : QString::fromLatin1(c.otherAction));
        AITile tile = makeTile(c.sameTitle ? prompt.name : u"Something else"_s, action);
        tile.prompt = c.samePrompt ? prompt.prompt : u"Other text"_s;
        tile.icon = QString::fromLatin1(c.icon);
        return tile;
    }
};

TEST_P(OwnedTiles, AreRemovedWithThePrompt)
{
    const CustomPrompt prompt = makePrompt(u"Haiku"_s, u"Write a haiku"_s, true);
    const AITile keeper = makeTile(u"Keeper"_s, u"proofread"_s);
    // Group Two holds the case's tile and then keeper, so a size of 1 afterwards means exactly the
    // case's tile was removed and keeper survived.
    AppStore &store = startWith({makeGroup(u"One"_s, {keeper}), makeGroup(u"Two"_s, {tileFor(prompt), keeper})},
                                {prompt, makePrompt(u"Other"_s, u"x"_s)});
    store.deleteCustomPrompt(prompt.id);
    EXPECT_EQ(store.groups().at(1).tiles.size(), GetParam().belongs ? 1 : 2);
    EXPECT_EQ(store.customPrompts().size(), 1);
    EXPECT_EQ(mac.storedPrompts(), store.customPrompts());
    // The prompts are saved always, the groups only when a tile went.
    EXPECT_EQ(writesSinceStart(), GetParam().belongs ? 2 : 1);
}

TEST_P(OwnedTiles, FollowAnEditOfThePrompt)
{
    const CustomPrompt prompt = makePrompt(u"Haiku"_s, u"Write a haiku"_s, true);
    const AITile original = tileFor(prompt);
    AppStore &store = startWith(
        {makeGroup(u"One"_s, {makeTile(u"Keeper"_s, u"proofread"_s)}), makeGroup(u"Two"_s, {original})}, {prompt});
    const QStringList codes{u"concise"_s};
    // Changes the name, the text, the action codes and the source language in one call.
    store.updateCustomPrompt(prompt.id, u"Tanka"_s, u"Write a tanka"_s, codes, u"ja"_s);

    const CustomPrompt &edited = store.customPrompts().first();
    EXPECT_EQ(edited.name, u"Tanka"_s);
    EXPECT_EQ(edited.prompt, u"Write a tanka"_s);
    EXPECT_EQ(edited.actionCodes, codes);
    EXPECT_EQ(edited.sourceLanguage, u"ja"_s);
    EXPECT_TRUE(edited.isAddedToKeyboard);
    EXPECT_EQ(mac.storedPrompts(), store.customPrompts());

    // A tile that belongs takes over every edited field and also gets the prompt's own custom_
    // action, so a legacy prompt-only tile gains one. Its icon and colour stay. A tile that does
    // not belong must come out unchanged.
    AITile expected = original;
    if (GetParam().belongs) {
        expected.title = u"Tanka"_s;
        expected.prompt = u"Write a tanka"_s;
        expected.action = prompt.tileAction();
        expected.actionCodes = codes;
        expected.sourceLanguage = u"ja"_s;
    }
    EXPECT_EQ(store.groups().at(1).tiles.first(), expected);
    EXPECT_EQ(mac.storedGroups(), store.groups());
    // The prompts are saved on every edit, and the groups only when a tile changed.
    EXPECT_EQ(writesSinceStart(), GetParam().belongs ? 2 : 1);
}

// Each generated test is named after the row's name field.
INSTANTIATE_TEST_SUITE_P(Table, OwnedTiles, ::testing::ValuesIn(kOwnedTiles),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(TileOperations, DeletingRemovesEveryPromptWithTheIdAndAllItsTiles)
{
    const CustomPrompt prompt = makePrompt(u"Haiku"_s, u"Write a haiku"_s, true);
    const AITile own = makeTile(u"Haiku"_s, prompt.tileAction());
    const AITile legacy = makeLegacyPromptTile(u"Haiku"_s, u"Write a haiku"_s, kPencil);
    AppStore &store =
        startWith({makeGroup(u"One"_s, {own, makeTile(u"A"_s, u"proofread"_s)}), makeGroup(u"Two"_s, {legacy})},
                  {prompt, makePrompt(u"Other"_s, u"x"_s), prompt});
    store.deleteCustomPrompt(prompt.id);
    EXPECT_EQ(layout(store.groups()), (QList<QStringList>{{u"A"_s}, {}}));
    // Flattened over all groups, only A remains: the tile with the prompt's own action and the
    // legacy pencil tile matching its name and text are both removed.
    EXPECT_EQ(titlesOf(store.groups()), QStringList{u"A"_s});
    ASSERT_EQ(store.customPrompts().size(), 1);
    EXPECT_EQ(store.customPrompts().first().name, u"Other"_s);

    // An unknown id still runs the prompts' change rule, and touches no tile.
    store.deleteCustomPrompt(QUuid::createUuid());
    EXPECT_EQ(store.customPrompts().size(), 1);
    EXPECT_EQ(mac.storedPrompts(), store.customPrompts());
}

// ---- Reordering ------------------------------------------------------------------------

struct ReorderCase {
    const char *name;
    std::array<qint64, 5> before; // sortOrder of a..e; a..c in the first group (c disabled), d..e in the second
    const char *ids;              // letters of the tiles in the new order; '?' is an id no tile has
    std::array<qint64, 5> after;
    // Whether the first reorderTiles call should write once; the second, identical call must never
    // write.
    bool saves;
};

class Reorder : public TileOperations, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(Reorder, PutsTheListedTilesFirstAndTheRestAfterInTheirOldOrder)
{
    const ReorderCase &c = GetParam();
    QList<AITile> tiles;
    // Tiles a to e all share the proofread action and differ by title; c (i == 2) is the disabled
    // one.
    for (int i = 0; i < 5; ++i)
        tiles.append(makeTile(QString(QChar(char16_t(u'a' + i))), u"proofread"_s, c.before.at(i), i != 2));
    AppStore &store = startWith({makeGroup(u"One"_s, tiles.mid(0, 3)), makeGroup(u"Two"_s, tiles.mid(3))});

    QList<QUuid> ids;
    // A '?' gets a fresh random id, which matches no tile.
    for (const char *letter = c.ids; *letter; ++letter)
        ids.append(*letter == '?' ? QUuid::createUuid() : tiles.at(*letter - 'a').id);
    store.reorderTiles(ids);

    // Gathers each tile's new sortOrder by the first letter of its title, whichever group holds
    // it.
    std::array<qint64, 5> after{};
    for (const TileGroup &group : store.groups()) {
        for (const AITile &tile : group.tiles)
            after.at(tile.title.at(0).unicode() - u'a') = tile.sortOrder;
    }
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(writesSinceStart(), c.saves ? 1 : 0);
    EXPECT_EQ(mac.storedGroups(), store.groups());

    store.reorderTiles(ids);
    EXPECT_EQ(writesSinceStart(), c.saves ? 1 : 0) << "the same order again saves nothing";
}

// A listed tile gets its position in the list, and a repeated id keeps its last position. The rest
// follow in their old order. For ThreeTilesFirst, "ead" gives e=0, a=1, d=2, then b=3, c=4. For
// EmptyListRenumbersStably, the old orders e(0), c(1), a(5), b(5), d(5) become 0 to 4, and the tie
// between a, b and d keeps their tile order.
INSTANTIATE_TEST_SUITE_P(
    Table, Reorder,
    ::testing::Values(ReorderCase{"ThreeTilesFirst", {0, 1, 2, 3, 4}, "ead", {1, 3, 4, 2, 0}, true},
                      ReorderCase{"RepeatedIdKeepsItsLastPlace", {0, 1, 2, 3, 4}, "bab", {1, 2, 3, 4, 5}, true},
                      ReorderCase{"UnknownIdsTakeAPlace", {0, 1, 2, 3, 4}, "?a", {1, 2, 3, 4, 5}, true},
                      ReorderCase{"EmptyListRenumbersStably", {5, 5, 1, 5, 0}, "", {2, 3, 1, 4, 0}, true},
                      ReorderCase{"DisabledTilesCanBeListed", {0, 1, 2, 3, 4}, "c", {1, 2, 0, 3, 4}, true},
                      ReorderCase{"AlreadyInOrder", {0, 1, 2, 3, 4}, "abcde", {0, 1, 2, 3, 4}, false}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
