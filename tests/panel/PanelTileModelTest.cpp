/*
 * These tests drive a PanelTileModel built over the AppStore from StoreOnFakes. They edit the
 * store through its public setters and check the rows the model lists and the signals it sends.
 * The fixture seeds one group of five tiles, where Ask AI (action "command") sits between Beta and
 * Gamma, so the listed rows start as Alpha, Beta, Gamma, Delta. Every fixture also runs
 * QAbstractItemModelTester in fatal mode. A dataChanged recorder keeps each changed row with its
 * roles, in order, for the tests of the active and pressed tile. The helpers find tiles by title
 * and write the store's groups back in one call.
 */
#include "panel/PanelTileModel.h"

#include "model/AppStore.h"
#include "model/LibraryCatalogue.h"
#include "support/QtPrinters.h"
#include "support/panel/StoreOnFakes.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace quillmere;
using namespace quillmere::panel;
using namespace Qt::StringLiterals;
using model::AITile;

namespace {

// The action is the lower-cased title, so tests remove a tile with removeTilesWithAction("beta").
// Every call draws a fresh uuid, so two tiles with one title still differ by id.
AITile makeTile(const QString &title, qint64 sortOrder)
{
    AITile tile;
    tile.id = QUuid::createUuid();
    tile.title = title;
    tile.icon = u"star"_s;
    tile.color = u"#3366FF"_s;
    tile.sortOrder = sortOrder;
    tile.action = title.toLower();
    return tile;
}

// Every tile of the store's groups through edit.
void editTiles(model::AppStore &store, const std::function<void(AITile &)> &edit)
{
    // The helper edits a copy of the groups and writes it back with a single setGroups, so the
    // model sees every edit as one store change.
    QList<model::TileGroup> groups = store.groups();
    for (model::TileGroup &group : groups) {
        for (AITile &tile : group.tiles)
            edit(tile);
    }
    store.setGroups(groups);
}

// The helper returns the first tile with that title in group order, or a null QUuid when no tile
// has it.
QUuid idOf(const model::AppStore &store, const QString &title)
{
    for (const model::TileGroup &group : store.groups()) {
        for (const AITile &tile : group.tiles) {
            if (tile.title == title)
                return tile.id;
        }
    }
    return {};
}

// A title that is not in the store adds a null id to the list passed to reorderTiles.
void reorder(model::AppStore &store, const QStringList &titles)
{
    QList<QUuid> ids;
    for (const QString &title : titles)
        ids.append(idOf(store, title));
    store.reorderTiles(ids);
}

// Four listed tools around Ask AI, which the panel never lists.
class PanelTileModelTest : public ::testing::Test, protected quillmere::testing::StoreOnFakes {
protected:
    // Ask AI sits at store position 2, so the listed rows skip it. For example, Gamma is store
    // index 3 but listed row 2, which is why Gamma's active row is 2 below.
    PanelTileModelTest()
    {
        AITile askAI = makeTile(u"Ask AI"_s, 2);
        // makeTile would give "ask ai". The action "command" is what EditAskAI later matches with
        // hasAction.
        askAI.action = u"command"_s;
        model::TileGroup group;
        group.id = QUuid::createUuid();
        group.name = u"Essentials"_s;
        group.tiles = {makeTile(u"Alpha"_s, 0), makeTile(u"Beta"_s, 1), askAI, makeTile(u"Gamma"_s, 3),
                       makeTile(u"Delta"_s, 4)};
        // The constructor body runs after every member is built, so this seeding already goes
        // through the model, its tester and the change recorder.
        store.setGroups({group});
    }

    // The helper reads TitleRole from each row rather than the store, so it shows what a view
    // would display.
    [[nodiscard]] QStringList titles() const
    {
        QStringList listed;
        for (int row = 0; row < tiles.rowCount(); ++row)
            listed.append(tiles.data(tiles.index(row), PanelTileModel::TitleRole).toString());
        return listed;
    }

    // Rows announced as changed in role, in order.
    [[nodiscard]] std::vector<int> rowsChangedIn(int role) const
    {
        std::vector<int> rows;
        // A row appears once for every dataChanged that covers it, so repeats stay. For example,
        // activating Alpha and then Gamma gives {0, 0, 2}.
        for (const auto &[row, roles] : changedRows) {
            if (roles.contains(role))
                rows.push_back(row);
        }
        return rows;
    }

    // The StoreOnFakes base is built before the members, so store exists when the model is built
    // over it. The members after this one attach to the finished model.
    PanelTileModel tiles{store};
    // Fatal mode aborts the test on the first consistency violation in the model's rows or
    // signals.
    QAbstractItemModelTester tester{&tiles, QAbstractItemModelTester::FailureReportingMode::Fatal};
    std::vector<std::pair<int, QList<int>>> changedRows;
    // Using the model as the context object ties the connection's lifetime to the model.
    QMetaObject::Connection recordChanges =
        QObject::connect(&tiles, &QAbstractItemModel::dataChanged, &tiles,
                         [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                             // A single signal covering first..last is split into one entry per
                             // row.
                             for (int row = first.row(); row <= last.row(); ++row)
                                 changedRows.emplace_back(row, roles);
                         });
};

// --- Following the store ----------------------------------------------------------------------

struct EditCase {
    const char *name;
    std::function<void(model::AppStore &)> edit;
    QStringList listed;
    bool quiet; // nothing listed changes, so the model says nothing
};

// Failure messages print the row by its name instead of its bytes.
void PrintTo(const EditCase &row, std::ostream *os)
{
    *os << row.name;
}

class StoreEdits : public PanelTileModelTest, public ::testing::WithParamInterface<EditCase> {};

// A reset, or a tile removed and inserted again instead of moved, would cost the view its
// delegates and its scroll position: every surviving tile keeps its persistent index.
TEST_P(StoreEdits, ReachTheRowsOneByOneAndKeepEveryTileThatStays)
{
    // Indexes are keyed by tile id, so after a reorder each one is checked against its own tile,
    // not against a row number.
    std::map<QUuid, QPersistentModelIndex> before;
    for (int row = 0; row < tiles.rowCount(); ++row)
        before.emplace(tiles.tiles().at(row).id, QPersistentModelIndex(tiles.index(row)));
    int resets = 0;
    // This counts every fine-grained change signal. A case marked quiet must leave it at zero.
    int signalled = 0;
    QObject::connect(&tiles, &QAbstractItemModel::modelReset, &tiles, [&] { ++resets; });
    QObject::connect(&tiles, &QAbstractItemModel::rowsInserted, &tiles, [&] { ++signalled; });
    QObject::connect(&tiles, &QAbstractItemModel::rowsRemoved, &tiles, [&] { ++signalled; });
    QObject::connect(&tiles, &QAbstractItemModel::rowsMoved, &tiles, [&] { ++signalled; });
    QObject::connect(&tiles, &QAbstractItemModel::dataChanged, &tiles, [&] { ++signalled; });

    // The edit runs after the persistent indexes are taken, so they show whether the model moved
    // rows or rebuilt them.
    GetParam().edit(store);

    EXPECT_EQ(titles(), GetParam().listed);
    EXPECT_EQ(tiles.count(), GetParam().listed.size());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(signalled == 0, GetParam().quiet);
    // A tile that left the list must leave an invalid index. A tile that stayed must still point
    // at its own id, wherever it moved. ASSERT stops the loop at the first mismatch.
    for (const auto &[id, index] : before) {
        const bool stillListed = std::ranges::any_of(tiles.tiles(), [&](const AITile &tile) { return tile.id == id; });
        ASSERT_EQ(index.isValid(), stillListed);
        if (stillListed) {
            EXPECT_EQ(index.data(PanelTileModel::TileIdRole).toUuid(), id);
        }
    }
}

// The lambda turns each row's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreEdits,
    ::testing::Values(EditCase{"RemoveOne",
                               [](model::AppStore &s) { s.removeTilesWithAction(u"beta"_s); },
                               {u"Alpha"_s, u"Gamma"_s, u"Delta"_s},
                               false},
                      EditCase{"DisableOne",
                               [](model::AppStore &s) {
                                   editTiles(s, [](AITile &tile) {
                                       // Only Gamma changes, because the enabled flag is ANDed
                                       // with the title test. A disabled tile drops out of the
                                       // list.
                                       tile.isEnabled = tile.isEnabled && tile.title != u"Gamma"_s;
                                   });
                               },
                               {u"Alpha"_s, u"Beta"_s, u"Delta"_s},
                               false},
                      EditCase{"MoveTheLastToTheFront",
                               [](model::AppStore &s) {
                                   // The ids passed are only the four listed tiles, without Ask
                                   // AI.
                                   reorder(s, {u"Delta"_s, u"Alpha"_s, u"Beta"_s, u"Gamma"_s});
                               },
                               {u"Delta"_s, u"Alpha"_s, u"Beta"_s, u"Gamma"_s},
                               false},
                      EditCase{"Reverse",
                               [](model::AppStore &s) {
                                   reorder(s, {u"Delta"_s, u"Gamma"_s, u"Beta"_s, u"Alpha"_s});
                               },
                               {u"Delta"_s, u"Gamma"_s, u"Beta"_s, u"Alpha"_s},
                               false},
                      EditCase{"InsertInTheMiddle",
                               [](model::AppStore &s) {
                                   QList<model::TileGroup> groups = s.groups();
                                   // Epsilon is appended last in the group but carries sortOrder
                                   // 1, the same as Beta, and is expected right after Beta. The
                                   // listed order follows sortOrder, not position in the group.
                                   groups.first().tiles.append(makeTile(u"Epsilon"_s, 1));
                                   s.setGroups(groups);
                               },
                               {u"Alpha"_s, u"Beta"_s, u"Epsilon"_s, u"Gamma"_s, u"Delta"_s},
                               false},
                      EditCase{"RenameOne",
                               [](model::AppStore &s) {
                                   editTiles(s, [](AITile &tile) {
                                       if (tile.title == u"Beta"_s)
                                           tile.title = u"Bravo"_s;
                                   });
                               },
                               {u"Alpha"_s, u"Bravo"_s, u"Gamma"_s, u"Delta"_s},
                               false},
                      EditCase{"ReplaceEverything",
                               [](model::AppStore &s) {
                                   // Every old tile leaves the list, so each earlier persistent
                                   // index must turn invalid, and still no reset may be sent.
                                   model::TileGroup group;
                                   group.id = QUuid::createUuid();
                                   group.tiles = {makeTile(u"One"_s, 0), makeTile(u"Two"_s, 1)};
                                   s.setGroups({group});
                               },
                               {u"One"_s, u"Two"_s},
                               false},
                      EditCase{"RemoveEverything", [](model::AppStore &s) { s.setGroups({}); }, {}, false},
                      EditCase{"EditAskAI",
                               [](model::AppStore &s) {
                                   // Only Ask AI's colour changes. Because it is not listed, the
                                   // model must send nothing.
                                   editTiles(s, [](AITile &tile) {
                                       if (tile.hasAction(u"command"))
                                           tile.color = u"#000000"_s;
                                   });
                               },
                               {u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s},
                               true},
                      EditCase{"SameGroupsAgain",
                               [](model::AppStore &s) { s.setGroups(s.groups()); },
                               {u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s},
                               true}),
    [](const auto &param) { return std::string(param.param.name); });

// A copy of Gamma carries Gamma's id, so the store holds one id twice and the model must list it
// twice.
TEST_F(PanelTileModelTest, RepeatedIdsInTheStoreStillEndInTheStoresList)
{
    QList<model::TileGroup> groups = store.groups();
    // Index 3 is Gamma, because Ask AI sits at index 2.
    const AITile gamma = groups.first().tiles.at(3);
    groups.first().tiles.append(gamma);
    store.setGroups(groups);
    EXPECT_EQ(titles(), (QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Gamma"_s, u"Delta"_s}));

    // removeLast drops the appended copy, and removeAt(0) drops Alpha.
    groups.first().tiles.removeLast();
    groups.first().tiles.removeAt(0);
    store.setGroups(groups);
    EXPECT_EQ(titles(), (QStringList{u"Beta"_s, u"Gamma"_s, u"Delta"_s}));
}

// --- Active and pressed tile ------------------------------------------------------------------

TEST_F(PanelTileModelTest, TheActiveRowFollowsTheActiveTileThroughTheStoresEdits)
{
    int announced = 0;
    QObject::connect(&tiles, &PanelTileModel::activeRowChanged, &tiles, [&] { ++announced; });
    // With no active tile set, the active row is -1.
    EXPECT_EQ(tiles.activeRow(), -1);

    tiles.setActiveTileId(idOf(store, u"Alpha"_s));
    tiles.setActiveTileId(idOf(store, u"Gamma"_s));
    EXPECT_EQ(tiles.activeRow(), 2);
    // Alpha on at row 0, Alpha off at row 0, then Gamma on at row 2.
    EXPECT_EQ(rowsChangedIn(PanelTileModel::IsActiveRole), (std::vector{0, 0, 2}));
    EXPECT_FALSE(tiles.data(tiles.index(0), PanelTileModel::IsActiveRole).toBool());
    EXPECT_TRUE(tiles.data(tiles.index(2), PanelTileModel::IsActiveRole).toBool());

    // The reorder moves Gamma to row 0, and the active row follows it.
    reorder(store, {u"Gamma"_s, u"Alpha"_s, u"Beta"_s, u"Delta"_s});
    EXPECT_EQ(tiles.activeRow(), 0);
    store.removeTilesWithAction(u"gamma"_s);
    EXPECT_EQ(tiles.activeRow(), -1);
    // The four changes are -1 to 0, 0 to 2, 2 to 0 and 0 to -1.
    EXPECT_EQ(announced, 4);

    // A library prompt's own tile is active but not listed.
    tiles.setActiveTileId(QUuid::createUuid());
    // The id matches no listed tile, so the row stays -1. Because the row value did not change,
    // nothing is announced.
    EXPECT_EQ(tiles.activeRow(), -1);
    EXPECT_EQ(announced, 4);
}

TEST_F(PanelTileModelTest, ThePressedTileIsMarkedUntilItsPulseEnds)
{
    // Beta is listed row 1.
    tiles.setFiringTileId(idOf(store, u"Beta"_s));
    EXPECT_TRUE(tiles.data(tiles.index(1), PanelTileModel::IsFiringRole).toBool());
    tiles.setFiringTileId(std::nullopt);
    EXPECT_FALSE(tiles.data(tiles.index(1), PanelTileModel::IsFiringRole).toBool());
    // Setting and clearing the firing tile each announce row 1 in IsFiringRole alone. The active
    // role is untouched, because firing and active are kept apart.
    EXPECT_EQ(rowsChangedIn(PanelTileModel::IsFiringRole), (std::vector{1, 1}));
    EXPECT_TRUE(rowsChangedIn(PanelTileModel::IsActiveRole).empty());
}

// --- What a row carries -------------------------------------------------------------------------

TEST_F(PanelTileModelTest, ARowCarriesWhatATileViewNeeds)
{
    // The tile is titled "Old name", but the title role must give the catalogue's name for the
    // "proofread" action.
    AITile proofread = makeTile(u"Old name"_s, 0);
    proofread.action = u"proofread"_s;
    proofread.icon = u"checkmark.seal"_s;
    proofread.color = u"#FF9500"_s;
    model::TileGroup group;
    group.id = QUuid::createUuid();
    group.tiles = {proofread};
    store.setGroups({group});
    tiles.setActiveTileId(proofread.id);

    const QModelIndex row = tiles.index(0);
    const QHash<int, QByteArray> names = tiles.roleNames();
    // Roles are looked up by their role names, which checks the names a view binds to and not only
    // the enum values.
    const auto value = [&](const char *name) { return row.data(names.key(name)); };
    EXPECT_EQ(value("tileId").toUuid(), proofread.id);
    EXPECT_EQ(value("title").toString(), model::libraryPromptForAction(u"proofread"_s)->name);
    EXPECT_EQ(value("icon").toString(), u"checkmark.seal"_s);
    EXPECT_EQ(value("color").toString(), u"#FF9500"_s);
    EXPECT_EQ(value("action").toString(), u"proofread"_s);
    EXPECT_EQ(value("isActive").toBool(), true);
    EXPECT_EQ(value("isFiring").toBool(), false);
    // The tile role gives back the whole stored tile, equal field by field.
    EXPECT_EQ(value("tile").value<AITile>(), proofread);
}

} // namespace
