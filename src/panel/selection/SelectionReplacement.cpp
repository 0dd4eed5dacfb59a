/*
 * Puts a result in place of the user's selection. When the insert route leaves it on the
 * clipboard, it is written there and reported at once. Otherwise the clipboard is swapped to the
 * result and the target window is raised. After pasteDelay the paste chord is sent, and a restore
 * of the saved clipboard is then scheduled that waits for the application to read. Every path
 * reaches done through report.
 */
#include "SelectionReplacement.h"

#include <QPointer>

namespace quillmere::panel {

SelectionReplacement::SelectionReplacement(ClipboardSwap &swap, ChordSender &chords,
                                           platform::WindowManager &windowManager, platform::Clock &clock,
                                           QObject *parent)
    : QObject(parent), m_swap(swap), m_chords(chords), m_windowManager(windowManager), m_clock(clock)
{
}

void SelectionReplacement::replaceSelection(const QString &result, bool selectionWasNonEmpty, const ChordTarget &target,
                                            QObject *context, std::function<void(Outcome)> done)
{
    // report lets each path report an outcome even when done is empty, as the header's default
    // leaves it.
    const auto report = [done](Outcome outcome) {
        if (done)
            done(outcome);
    };
    if (insertRouteFor(target, selectionWasNonEmpty).kind == InsertRoute::Kind::leavesOnClipboard) {
        // The result is the user's to paste; their earlier clipboard is not put back.
        m_swap.flushPendingRestore();
        m_swap.leaveOnClipboard(result);
        report(Outcome::leftOnClipboard);
        return;
    }
    // saved is the user's clipboard from before the swap. It moves into the delayed task and then
    // into the restore, so the restore paths own it.
    platform::ClipboardContents saved = m_swap.swapClipboard(result);
    if (target.window)
        m_windowManager.activate(*target.window);
    // The task is bound to this rather than to context, so it still runs when the controller is
    // destroyed during pasteDelay. The QPointer is how it tells.
    const QPointer<QObject> controller(context);
    m_clock.runAfter(
        pasteDelay, this,
        [this, controller, chord = *keyChordsFor(target).paste, result, saved = std::move(saved), report]() mutable {
            // Controller gone: the user's clipboard comes back with no read expected, and done is
            // never called.
            if (!controller) {
                m_swap.scheduleRestore(std::move(saved), restoreDelay, ClipboardSwap::Reading::noReadExpected);
                return;
            }
            m_chords.send(chord, this, [this, result, saved = std::move(saved), report](bool posted) mutable {
                // Chord refused: the result stays on the clipboard and saved is dropped, so the
                // user's earlier clipboard is not put back.
                if (!posted) {
                    m_swap.leaveOnClipboard(result);
                    report(Outcome::notPasted);
                    return;
                }
                awaitPasteRead(std::move(saved), report);
            });
        });
}

void SelectionReplacement::awaitPasteRead(platform::ClipboardContents saved, std::function<void(Outcome)> report)
{
    m_swap.scheduleRestore(std::move(saved), restoreDelay, ClipboardSwap::Reading::awaitRead,
                           [this, report](ClipboardSwap::RestoreResult result) {
                               switch (result) {
                               case ClipboardSwap::RestoreResult::restored:
                                   report(Outcome::pasted);
                                   return;
                               case ClipboardSwap::RestoreResult::notRead:
                                   report(Outcome::notPasted);
                                   return;
                               case ClipboardSwap::RestoreResult::takenOver:
                                   // takenOver means another application wrote the clipboard
                                   // first. It still counts as pasted if a read was seen since the
                                   // swap; otherwise it is unconfirmed.
                                   report(m_swap.readSinceSwap() ? Outcome::pasted : Outcome::unconfirmed);
                                   return;
                               }
                           });
}

} // namespace quillmere::panel
