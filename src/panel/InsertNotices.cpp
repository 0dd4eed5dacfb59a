/*
 * Turns an insert route, or the outcome of a replacement, into the translated sentence the user
 * sees. An empty string means nothing is said.
 */
#include "InsertNotices.h"

#include "text/Translation.h"

namespace quillmere::panel {

QString insertHint(const InsertRoute &route)
{
    switch (route.kind) {
    case InsertRoute::Kind::replacesSelection:
        return {};
    case InsertRoute::Kind::pastesAtTerminalCursor:
        return Quillmere::tr("Pastes at the terminal's cursor");
    case InsertRoute::Kind::leavesOnClipboard:
        // With no paste keys known, the sentence names no chord. Otherwise %1 is filled with the
        // route's paste keys.
        if (route.pasteKeys.isEmpty())
            return Quillmere::tr("Insert puts the result on the clipboard");
        return Quillmere::tr("Insert puts the result on the clipboard — paste it with %1").arg(route.pasteKeys);
    }
    return {};
}

QString insertOutcomeNotice(const InsertRoute &route, SelectionReplacement::Outcome outcome)
{
    using Outcome = SelectionReplacement::Outcome;
    switch (outcome) {
    case Outcome::pasted:
    // An unconfirmed paste gets no notice, the same as a confirmed one.
    case Outcome::unconfirmed:
        return {};
    case Outcome::leftOnClipboard:
        if (route.pasteKeys.isEmpty())
            return Quillmere::tr("The result is on the clipboard.");
        return Quillmere::tr("The result is on the clipboard — paste it with %1").arg(route.pasteKeys);
    // The same sentence is used whatever the route's paste keys are.
    case Outcome::notPasted:
        return Quillmere::tr("The application did not take the paste. The result is on the clipboard.");
    }
    return {};
}

} // namespace quillmere::panel
