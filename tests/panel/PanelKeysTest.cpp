// The keys the panel answers itself, row by row of its table: the first matching row wins.

#include "panel/PanelKeys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

using namespace quillmere::panel;

namespace {

using Kind = PanelState::Kind;
using Effect = PanelKeyEffect;

// Pairs a key and a situation with the outcome the table expects; the name is used both to print
// the row and to name the test.
struct Row {
    const char *name;
    PanelKey key;
    PanelKeySituation situation;
    PanelKeyOutcome outcome;
};

// Every field not named here keeps its default, so this means tiles with no notice shown, no
// browsing and no field focused.
constexpr PanelKeySituation tilesWith(bool activeTile)
{
    return {.state = Kind::Tiles, .hasActiveTile = activeTile};
}
// The active tile is set, so no row built this way can be passed on just because no tile is
// active.
constexpr PanelKeySituation in(Kind state)
{
    return {.state = state, .hasActiveTile = true};
}
// Designated initializers must follow the struct's declaration order, and any field left out takes
// its default value.
constexpr PanelKeySituation noTextNotice{.noTextNoticeShown = true, .hasActiveTile = true};
constexpr PanelKeySituation permissionNotice{.permissionNoticeShown = true, .hasActiveTile = true};
// Leaves hasActiveTile false, which shows that the notices are handled whether or not a tile is
// active.
constexpr PanelKeySituation bothNotices{.noTextNoticeShown = true, .permissionNoticeShown = true};
constexpr PanelKeySituation browsing{.browsingLibrary = true, .hasActiveTile = true};
constexpr PanelKeySituation browsingWithSearch{
    .browsingLibrary = true, .fieldFocused = true, .fieldHasText = true, .hasActiveTile = true};
constexpr PanelKeySituation typing{.fieldFocused = true, .fieldHasText = true, .hasActiveTile = true};
constexpr PanelKeySituation fieldFocusedEmpty{.fieldFocused = true, .hasActiveTile = true};
// The field has text but is not focused; the arrow rows show that text alone passes the arrows on.
constexpr PanelKeySituation searchTextUnfocused{.fieldHasText = true, .hasActiveTile = true};

// The true flag marks the key as handled by the panel itself, even when the effect is none.
constexpr PanelKeyOutcome consumed(Effect effect)
{
    return {effect, true};
}
// Not consumed and no effect, so the key goes on to the focused widget.
constexpr PanelKeyOutcome passedOn{Effect::none, false};

// clang-format off
const Row rows[] = {
    // Return
    {"return hides the no-text notice first", PanelKey::returnKey, bothNotices, consumed(Effect::hideNoTextNotice)},
    {"return hides the permission notice", PanelKey::returnKey, permissionNotice, consumed(Effect::hidePermissionNotice)},
    {"return while browsing with an empty field does nothing", PanelKey::returnKey, browsing, consumed(Effect::none)},
    {"return in a field with text goes to the field", PanelKey::returnKey, typing, passedOn},
    {"return in a field with text while browsing goes to the field", PanelKey::returnKey, browsingWithSearch, passedOn},
    {"return runs the active tile", PanelKey::returnKey, tilesWith(true), consumed(Effect::runActiveTile)},
    {"return runs the active tile with the empty field focused", PanelKey::returnKey, fieldFocusedEmpty,
     consumed(Effect::runActiveTile)},
    {"return inserts a suggestion", PanelKey::returnKey, in(Kind::Suggestion), consumed(Effect::confirmResult)},
    {"return inserts what has streamed", PanelKey::returnKey, in(Kind::Loading), consumed(Effect::confirmResult)},
    {"return copies a suggestion for a terminal",
     PanelKey::returnKey, {.state = Kind::Suggestion, .prefersCopy = true}, consumed(Effect::copyResult)},
    {"return copies what has streamed for a terminal",
     PanelKey::returnKey, {.state = Kind::Loading, .prefersCopy = true}, consumed(Effect::copyResult)},
    {"ctrl+return inserts for a terminal",
     PanelKey::insertKey, {.state = Kind::Suggestion, .prefersCopy = true}, consumed(Effect::confirmResult)},
    {"ctrl+return runs the active tile as return does", PanelKey::insertKey, tilesWith(true),
     consumed(Effect::runActiveTile)},
    {"return with the field focused in a result goes on",
     PanelKey::returnKey, {.state = Kind::Suggestion, .fieldFocused = true}, passedOn},
    {"return on an error goes on", PanelKey::returnKey, in(Kind::Error), passedOn},
    {"return without an active tile goes on", PanelKey::returnKey, tilesWith(false), passedOn},
    // Escape
    {"escape hides the no-text notice first", PanelKey::escape, bothNotices, consumed(Effect::hideNoTextNotice)},
    {"escape hides the permission notice", PanelKey::escape, permissionNotice, consumed(Effect::hidePermissionNotice)},
    {"escape closes the library browser", PanelKey::escape, browsing, consumed(Effect::closeLibraryBrowser)},
    {"escape with a search while browsing dismisses", PanelKey::escape, browsingWithSearch, consumed(Effect::dismiss)},
    {"escape dismisses the tiles", PanelKey::escape, tilesWith(false), consumed(Effect::dismiss)},
    {"escape dismisses while streaming", PanelKey::escape, in(Kind::Loading), consumed(Effect::dismiss)},
    {"escape dismisses an error", PanelKey::escape, in(Kind::Error), consumed(Effect::dismiss)},
    // Arrows
    {"down under a notice does nothing", PanelKey::down, noTextNotice, consumed(Effect::none)},
    {"up under a notice does nothing", PanelKey::up, permissionNotice, consumed(Effect::none)},
    {"down with search text goes to the results", PanelKey::down, searchTextUnfocused, passedOn},
    {"up with search text while browsing goes to the results", PanelKey::up, browsingWithSearch, passedOn},
    {"down while browsing does nothing", PanelKey::down, browsing, consumed(Effect::none)},
    {"down moves the selection", PanelKey::down, tilesWith(false), consumed(Effect::moveSelectionDown)},
    {"up moves the selection", PanelKey::up, tilesWith(true), consumed(Effect::moveSelectionUp)},
    {"down in a result goes on", PanelKey::down, in(Kind::Suggestion), passedOn},
    {"up while streaming goes on", PanelKey::up, in(Kind::Loading), passedOn},
    // Everything else
    {"other keys go on", PanelKey::other, tilesWith(true), passedOn},
    {"other keys under a notice go on", PanelKey::other, bothNotices, passedOn},
};
// clang-format on

void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

class PanelKeys : public ::testing::TestWithParam<Row> {};

TEST_P(PanelKeys, doWhatTheirRowSays)
{
    const Row &row = GetParam();
    // Each row calls the function once, on its own, so the outcome cannot depend on earlier rows.
    const PanelKeyOutcome outcome = panelKeyOutcome(row.key, row.situation);
    // The effects are compared as ints so that a failure prints a number without needing a printer
    // for the enum.
    EXPECT_EQ(static_cast<int>(outcome.effect), static_cast<int>(row.outcome.effect));
    EXPECT_EQ(outcome.consumed, row.outcome.consumed);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so any other
// character becomes '_', for example "ctrl+return inserts" becomes "ctrl_return_inserts". The
// table's names must stay distinct after this mapping.
std::string rowName(const ::testing::TestParamInfo<Row> &info)
{
    std::string name;
    for (const char *c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, PanelKeys, ::testing::ValuesIn(rows), rowName);

} // namespace
