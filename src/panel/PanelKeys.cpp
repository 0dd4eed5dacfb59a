/*
 * Maps a key and a snapshot of what the panel shows to an effect and whether the key is consumed,
 * keeping no state of its own. panelKeyOutcome dispatches by key: Return and Ctrl+Return share one
 * rule chain, Escape and the arrows have their own, and in each chain an open notice outranks the
 * other rules. The caller performs the effect and forwards keys that are not consumed to the
 * focused view.
 */
#include "PanelKeys.h"

#include <optional>

namespace quillmere::panel {

namespace {

using Kind = PanelState::Kind;

PanelKeyOutcome consumed(PanelKeyEffect effect)
{
    return {effect, true};
}

// The outcome for keys the panel leaves alone: no effect and not consumed.
constexpr PanelKeyOutcome passedOn{PanelKeyEffect::none, false};

// A notice covers the tiles: Return and Escape put it away, one notice at a time.
std::optional<PanelKeyOutcome> hideNotice(const PanelKeySituation &situation)
{
    // The no-text notice is checked first, so with both notices shown one press hides it and a
    // second press hides the permission notice.
    if (situation.noTextNoticeShown)
        return consumed(PanelKeyEffect::hideNoTextNotice);
    if (situation.permissionNoticeShown)
        return consumed(PanelKeyEffect::hidePermissionNotice);
    return std::nullopt;
}

bool browsingWithEmptyField(const PanelKeySituation &situation)
{
    return situation.state == Kind::Tiles && situation.browsingLibrary && !situation.fieldHasText;
}

PanelKeyOutcome returnOutcome(const PanelKeySituation &situation)
{
    if (const auto notice = hideNotice(situation))
        return *notice;
    // Consumed with no effect, so Return while browsing the library with an empty field reaches no
    // view.
    if (browsingWithEmptyField(situation))
        return consumed(PanelKeyEffect::none);
    if (situation.fieldFocused && situation.fieldHasText)
        return passedOn; // the field asks the AI
    if (situation.state == Kind::Tiles && situation.hasActiveTile)
        return consumed(PanelKeyEffect::runActiveTile);
    // While loading this inserts (or copies) what has streamed so far.
    if (!situation.fieldFocused && (situation.state == Kind::Suggestion || situation.state == Kind::Loading))
        return consumed(situation.prefersCopy ? PanelKeyEffect::copyResult : PanelKeyEffect::confirmResult);
    return passedOn;
}

PanelKeyOutcome escapeOutcome(const PanelKeySituation &situation)
{
    if (const auto notice = hideNotice(situation))
        return *notice;
    if (browsingWithEmptyField(situation))
        return consumed(PanelKeyEffect::closeLibraryBrowser);
    // Escape is always consumed: whatever no earlier rule claims dismisses the panel.
    return consumed(PanelKeyEffect::dismiss);
}

PanelKeyOutcome arrowOutcome(PanelKeyEffect move, const PanelKeySituation &situation)
{
    // While a notice covers the tiles the arrows are swallowed rather than moving a selection
    // underneath it.
    if (situation.noTextNoticeShown || situation.permissionNoticeShown)
        return consumed(PanelKeyEffect::none);
    if (situation.state != Kind::Tiles)
        return passedOn;
    if (situation.fieldHasText)
        return passedOn; // the search results move their own selection
    // Browsing the library with an empty field also swallows the arrows instead of moving the tile
    // selection.
    if (situation.browsingLibrary)
        return consumed(PanelKeyEffect::none);
    return consumed(move);
}

} // namespace

PanelKeyOutcome panelKeyOutcome(PanelKey key, const PanelKeySituation &situation)
{
    switch (key) {
    case PanelKey::returnKey:
        return returnOutcome(situation);
    case PanelKey::insertKey: {
        // Ctrl+Return follows the Return rules with prefersCopy cleared, so in a result or loading
        // state it confirms instead of copying; every other case matches Return.
        PanelKeySituation inserting = situation;
        inserting.prefersCopy = false;
        return returnOutcome(inserting);
    }
    case PanelKey::escape:
        return escapeOutcome(situation);
    case PanelKey::down:
        return arrowOutcome(PanelKeyEffect::moveSelectionDown, situation);
    case PanelKey::up:
        return arrowOutcome(PanelKeyEffect::moveSelectionUp, situation);
    case PanelKey::other:
        break;
    }
    // Reached only for PanelKey::other, which the panel never consumes.
    return passedOn;
}

} // namespace quillmere::panel
