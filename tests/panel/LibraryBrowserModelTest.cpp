/*
 * Tests LibraryBrowserModel, a flat Qt list of section headers and their entries that follows the
 * store through a PanelViewModel. The fixture fills the store with one group of two tiles before
 * attaching the browser, and a fatal QAbstractItemModelTester checks every signal the model sends.
 * Each table row runs an optional setup step, records the rows and their persistent indexes,
 * starts a SignalLog, and then applies one edit. The test then checks the exact announcements,
 * that surviving indexes still point at the same rows, and that the rows and flags match a fresh
 * browser with the same sections opened in the same order.
 */
#include "panel/LibraryBrowserModel.h"

#include "model/AppStore.h"
#include "platform/fake/MemoryClipboard.h"
#include "platform/fake/ScriptedAccessibility.h"
#include "support/QtPrinters.h"
#include "support/panel/ScriptedRewriteService.h"
#include "support/panel/StoreOnFakes.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace quillmere;
using namespace quillmere::panel;
using namespace Qt::StringLiterals;
using model::AITile;

namespace {

// Title and action are both the action string, yet the table expects the names Proofread and
// Shorten, so the names checked are not this title field.
AITile makeTile(const QString &action, qint64 sortOrder)
{
    AITile tile;
    // A new id per call keeps the two tiles distinct; the duplicate-tile case appends a copy that
    // shares its id.
    tile.id = QUuid::createUuid();
    tile.title = action;
    tile.icon = u"star"_s;
    tile.color = u"#3366FF"_s;
    // Sort orders 0 and 1 put Proofread ahead of Shorten in every section that lists both.
    tile.sortOrder = sortOrder;
    tile.action = action;
    return tile;
}

// A header by its section id, an entry as "section/title".
QString nameOf(const QModelIndex &index)
{
    // Headers and entries both carry a section id, so a header's name is just that id and an
    // entry's name is prefixed with it.
    QString section = index.data(LibraryBrowserModel::SectionIdRole).toString();
    if (index.data(LibraryBrowserModel::IsHeaderRole).toBool())
        return section;
    return section + u'/' + index.data(LibraryBrowserModel::TitleRole).toString();
}

QString namesOf(const QAbstractItemModel &model, int first, int last)
{
    const QString from = nameOf(model.index(first, 0));
    // One row gives its own name, and a range gives "first..last", for example
    // "tone/Professional..tone/Soften".
    return first == last ? from : from + u".."_s + nameOf(model.index(last, 0));
}

// The model's announcements in order, as "inserted …", "removed …", "moved …", "changed …: roles"
// and "reset".
class SignalLog {
public:
    explicit SignalLog(QAbstractItemModel &model)
    {
        // Insertions are logged after they happen, because only then can the new rows be read by
        // their indexes.
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [this, &model](auto, int first, int last) {
            m_entries.append(u"inserted "_s + namesOf(model, first, last));
        });
        // Removals are logged on the about-to signal, while the rows still exist and can still be
        // named.
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &model,
                         [this, &model](auto, int first, int last) {
                             m_entries.append(u"removed "_s + namesOf(model, first, last));
                         });
        // Moves are also logged before they happen, so the range is named by the rows' old
        // positions.
        QObject::connect(
            &model, &QAbstractItemModel::rowsAboutToBeMoved, &model,
            [this, &model](auto, int first, int last) { m_entries.append(u"moved "_s + namesOf(model, first, last)); });
        // Roles are named through roleNames(); a role without a name is dropped, so an empty role
        // list logs "changed x: " with nothing after it.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this, &model](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                             QStringList names;
                             for (int role : roles) {
                                 if (const QByteArray name = model.roleNames().value(role); !name.isEmpty())
                                     names.append(QString::fromLatin1(name));
                             }
                             m_entries.append(u"changed "_s + namesOf(model, first.row(), last.row()) + u": "_s +
                                              names.join(u", "));
                         });
        // A reset has no range, so it is logged as a bare word and would never match a row-level
        // expectation.
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { m_entries.append(u"reset"_s); });
    }

    [[nodiscard]] const QStringList &entries() const { return m_entries; }

private:
    QStringList m_entries;
};

QStringList names(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(nameOf(model.index(row, 0)));
    return rows;
}

// Every row with its flags, to compare the model that followed the edits with a fresh one.
QStringList snapshot(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        // Flags are added only when set, so a closed header with no added entry shows its name
        // alone.
        rows.append(nameOf(index) +
                    (index.data(LibraryBrowserModel::IsExpandedRole).toBool() ? u" | open"_s : QString()) +
                    (index.data(LibraryBrowserModel::IsAddedRole).toBool() ? u" | added"_s : QString()));
    }
    return rows;
}

// The browser over a store whose tiles are Proofread and Shorten (the catalogue's names for
// proofread and concise), both in the "rewrite-and-improve" category. Public, for the tables.
class LibraryBrowserModelTest : public ::testing::Test, public quillmere::testing::StoreOnFakes {
public:
    // Groups are set before setViewModel, so the browser starts with the tiles already present and
    // the fixture's setup sends no change signals.
    LibraryBrowserModelTest()
    {
        model::TileGroup group;
        group.id = QUuid::createUuid();
        group.name = u"Essentials"_s;
        group.tiles = {makeTile(u"proofread"_s, 0), makeTile(u"concise"_s, 1)};
        store.setGroups({group});
        browser.setViewModel(&viewModel);
    }

    // The opened list mirrors every toggle: removeOne fails for a closed section, which is then
    // appended, so the list ends in the order in which the still-open sections were first opened.
    void toggle(const QString &sectionId)
    {
        if (!opened.removeOne(sectionId))
            opened.append(sectionId);
        browser.toggleCategory(sectionId);
    }

    // Scans every row linearly; if no row matches, it records a non-fatal failure and returns -1,
    // which the caller still passes on.
    [[nodiscard]] int rowNamed(const QString &name) const
    {
        for (int row = 0; row < browser.rowCount(); ++row) {
            if (nameOf(browser.index(row)) == name)
                return row;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }

    // Copies the whole prompt list, appends one prompt and writes it back, so each call is a
    // single setCustomPrompts with every earlier prompt kept.
    void addCustomPrompt(const QString &name)
    {
        QList<model::CustomPrompt> prompts = store.customPrompts();
        model::CustomPrompt prompt;
        prompt.id = QUuid::createUuid();
        prompt.name = name;
        prompt.prompt = u"Rewrite it: "_s + name;
        prompts.append(prompt);
        store.setCustomPrompts(prompts);
    }

    // Looks only at the first group; if no tile has the action, it returns a null QUuid.
    [[nodiscard]] QUuid tileIdWithAction(const QString &action) const
    {
        for (const AITile &tile : store.groups().first().tiles) {
            if (tile.hasAction(action))
                return tile.id;
        }
        return {};
    }

    // The edit runs on a copy of the first group's tiles, and all groups are written back in one
    // setGroups call, so the browser sees a single change.
    void editTiles(const std::function<void(QList<AITile> &)> &edit)
    {
        QList<model::TileGroup> groups = store.groups();
        edit(groups.first().tiles);
        store.setGroups(groups);
    }

    quillmere::testing::ScriptedRewriteService service;
    platform::ScriptedAccessibility accessibility;
    platform::MemoryClipboard clipboard;
    PanelViewModel viewModel{{service, store, accessibility, clipboard, clock}, u"teh cat"_s, false};
    LibraryBrowserModel browser;
    // Fatal mode stops the test on the first structural inconsistency in the model, before any
    // table expectation is checked.
    QAbstractItemModelTester tester{&browser, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList opened;
};

// --- Opening, closing and following the store -------------------------------------------------------

struct EditCase {
    const char *name;
    // May be empty; the test calls it only when it is set.
    std::function<void(LibraryBrowserModelTest &)> before;
    std::function<void(LibraryBrowserModelTest &)> edit;
    // The expected SignalLog entries in order; an empty list means the edit must announce nothing.
    QStringList announced;
};

void PrintTo(const EditCase &row, std::ostream *os)
{
    *os << row.name;
}

class Edits : public LibraryBrowserModelTest, public ::testing::WithParamInterface<EditCase> {};

// A reset, or an entry removed and inserted again, would cost the view its delegates and its
// place: each edit announces only the rows it touches, each row that stays keeps its persistent
// index, and the rows end as a fresh model with the same sections open lists them.
TEST_P(Edits, AnnounceOnlyTheRowsTheyTouch)
{
    // The setup step runs before the snapshot and the log, so its own signals are neither recorded
    // nor compared.
    if (GetParam().before)
        GetParam().before(*this);
    // Each row is paired with its name now, so after the edit a still-valid index can be checked
    // against the row it used to name.
    std::vector<std::pair<QString, QPersistentModelIndex>> before;
    for (int row = 0; row < browser.rowCount(); ++row)
        before.emplace_back(nameOf(browser.index(row)), QPersistentModelIndex(browser.index(row)));
    SignalLog log(browser);

    GetParam().edit(*this);

    EXPECT_EQ(log.entries(), GetParam().announced);
    const QStringList after = names(browser);
    for (const auto &[name, index] : before) {
        // An index must survive exactly when its name is still listed; a removed row must
        // invalidate it, and a kept row must not.
        ASSERT_EQ(index.isValid(), after.contains(name)) << name.toStdString();
        if (index.isValid()) {
            // A matching name shows the index moved with its row rather than staying at its old
            // position.
            EXPECT_EQ(nameOf(index), name);
        }
    }
    LibraryBrowserModel fresh;
    fresh.setViewModel(&viewModel);
    // The fresh browser opens the same sections in the same order as the edited one, so any
    // difference comes from how the edits were followed.
    for (const QString &section : std::as_const(opened))
        fresh.toggleCategory(section);
    EXPECT_EQ(snapshot(browser), snapshot(fresh));
}

// Opening announces the header's isExpanded change before inserting entries, and closing removes
// the entries first. A duplicate tile still gets its own inserted row, a recolour changes only the
// color role, identical groups announce nothing, and emptying the store removes the header
// together with its entries in one range.
INSTANTIATE_TEST_SUITE_P(
    Table, Edits,
    ::testing::Values(
        EditCase{"OpeningASection",
                 {},
                 [](auto &fixture) { fixture.toggle(u"tone"_s); },
                 {u"changed tone: isExpanded"_s, u"inserted tone/Professional..tone/Soften"_s}},
        EditCase{"ClosingASection",
                 [](auto &fixture) { fixture.toggle(u"tone"_s); },
                 [](auto &fixture) { fixture.toggle(u"tone"_s); },
                 {u"removed tone/Professional..tone/Soften"_s, u"changed tone: isExpanded"_s}},
        EditCase{"ClosingOneOfTwoOpenSections",
                 [](auto &fixture) {
                     fixture.toggle(u"my-selection"_s);
                     // With two sections open, closing my-selection must remove only its own rows
                     // and leave tone's rows untouched.
                     fixture.toggle(u"tone"_s);
                 },
                 [](auto &fixture) { fixture.toggle(u"my-selection"_s); },
                 {u"removed my-selection/Proofread..my-selection/Shorten"_s, u"changed my-selection: isExpanded"_s}},
        EditCase{
            "AddingAPromptWhileMySelectionIsOpen",
            [](auto &fixture) {
                fixture.toggle(u"my-selection"_s);
                // Paraphrase is listed in rewrite-and-improve but is not yet a tile; adding it
                // inserts a my-selection entry before the category entry's isAdded change is
                // announced.
                fixture.toggle(u"rewrite-and-improve"_s);
            },
            [](auto &fixture) { fixture.browser.toggleAdded(fixture.rowNamed(u"rewrite-and-improve/Paraphrase"_s)); },
            {u"inserted my-selection/Paraphrase"_s, u"changed rewrite-and-improve/Paraphrase: isAdded"_s}},
        EditCase{
            "AddingAPromptWhileMySelectionIsClosed",
            [](auto &fixture) { fixture.toggle(u"rewrite-and-improve"_s); },
            [](auto &fixture) { fixture.browser.toggleAdded(fixture.rowNamed(u"rewrite-and-improve/Paraphrase"_s)); },
            {u"changed rewrite-and-improve/Paraphrase: isAdded"_s}},
        EditCase{"RemovingATileWhileItsCategoryIsOpen",
                 [](auto &fixture) {
                     fixture.toggle(u"my-selection"_s);
                     // Proofread is taken off through its my-selection row, so that row is removed
                     // and its rewrite-and-improve copy reports the isAdded change.
                     fixture.toggle(u"rewrite-and-improve"_s);
                 },
                 [](auto &fixture) { fixture.browser.toggleAdded(fixture.rowNamed(u"my-selection/Proofread"_s)); },
                 {u"removed my-selection/Proofread"_s, u"changed rewrite-and-improve/Proofread: isAdded"_s}},
        EditCase{"TheSameTileTwice",
                 [](auto &fixture) { fixture.toggle(u"my-selection"_s); },
                 [](auto &fixture) { fixture.editTiles([](QList<AITile> &tiles) { tiles.append(tiles.first()); }); },
                 {u"inserted my-selection/Proofread"_s}},
        EditCase{"TilesReordered",
                 [](auto &fixture) { fixture.toggle(u"my-selection"_s); },
                 [](auto &fixture) {
                     // The new id order puts concise first, so only Shorten is announced as moved,
                     // as one row and not two.
                     fixture.store.reorderTiles(
                         {fixture.tileIdWithAction(u"concise"_s), fixture.tileIdWithAction(u"proofread"_s)});
                 },
                 {u"moved my-selection/Shorten"_s}},
        EditCase{
            "TileRecoloured",
            [](auto &fixture) { fixture.toggle(u"my-selection"_s); },
            [](auto &fixture) { fixture.editTiles([](QList<AITile> &tiles) { tiles.last().color = u"#FF9500"_s; }); },
            {u"changed my-selection/Shorten: color"_s}},
        EditCase{"EveryTileGone",
                 [](auto &fixture) { fixture.toggle(u"my-selection"_s); },
                 [](auto &fixture) { fixture.store.setGroups({}); },
                 {u"removed my-selection..my-selection/Shorten"_s}},
        EditCase{"SameTilesAgain",
                 [](auto &fixture) { fixture.toggle(u"my-selection"_s); },
                 [](auto &fixture) { fixture.store.setGroups(fixture.store.groups()); },
                 {}},
        EditCase{"TheFirstCustomPrompt",
                 {},
                 [](auto &fixture) { fixture.addCustomPrompt(u"Pirate"_s); },
                 {u"inserted custom-prompt"_s}},
        EditCase{"ACustomPromptInAnOpenSection",
                 [](auto &fixture) {
                     // The first prompt creates the custom-prompt header, and opening it makes the
                     // next prompt's entry visible to announce.
                     fixture.addCustomPrompt(u"Pirate"_s);
                     fixture.toggle(u"custom-prompt"_s);
                 },
                 [](auto &fixture) { fixture.addCustomPrompt(u"Sonnet"_s); },
                 {u"inserted custom-prompt/Sonnet"_s}},
        EditCase{
            "ACustomPromptOnTheKeyboard",
            [](auto &fixture) {
                // Marks the first prompt by its id, which should change only its isAdded flag
                // without moving or reinserting the row.
                fixture.addCustomPrompt(u"Pirate"_s);
                fixture.toggle(u"custom-prompt"_s);
            },
            [](auto &fixture) { fixture.store.setAddedToKeyboard(true, fixture.store.customPrompts().first().id); },
            {u"changed custom-prompt/Pirate: isAdded"_s}},
        EditCase{"TheLastCustomPromptDeleted",
                 [](auto &fixture) {
                     fixture.addCustomPrompt(u"Pirate"_s);
                     // Deleting the only prompt removes the header and its single entry together
                     // as one range.
                     fixture.toggle(u"custom-prompt"_s);
                 },
                 [](auto &fixture) { fixture.store.setCustomPrompts({}); },
                 {u"removed custom-prompt..custom-prompt/Pirate"_s}}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
