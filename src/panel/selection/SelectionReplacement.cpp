#include "SelectionReplacement.h"

#include "KeyChordChoice.h"

#include <QPointer>

namespace quillmere::panel {

SelectionReplacement::SelectionReplacement(ClipboardSwap &swap, ChordSender &chords,
                                           platform::WindowManager &windowManager, platform::Clock &clock,
                                           QObject *parent)
    : QObject(parent), m_swap(swap), m_chords(chords), m_windowManager(windowManager), m_clock(clock)
{
}

void SelectionReplacement::replaceSelection(const QString &result, bool selectionWasNonEmpty,
                                            const std::optional<platform::ApplicationWindow> &target, QObject *context,
                                            std::function<void(Outcome)> done)
{
    const auto report = [done](Outcome outcome) {
        if (done)
            done(outcome);
    };
    platform::ClipboardContents saved = m_swap.swapClipboard(result);
    const std::optional<platform::KeyChord> paste = keyChordsFor(target).paste;
    if (!selectionWasNonEmpty || !paste) {
        // The result stays on the clipboard for the user to paste; theirs is not put back.
        report(Outcome::leftOnClipboard);
        return;
    }
    if (target)
        m_windowManager.activate(*target);
    const QPointer<QObject> controller(context);
    m_clock.runAfter(pasteDelay, this, [this, controller, chord = *paste, saved = std::move(saved), report]() mutable {
        if (!controller) {
            m_swap.scheduleRestore(std::move(saved), restoreDelay, ClipboardSwap::Reading::noReadExpected);
            return;
        }
        m_chords.send(chord, this, [this, saved = std::move(saved), report](bool posted) mutable {
            m_swap.scheduleRestore(std::move(saved), restoreDelay,
                                   posted ? ClipboardSwap::Reading::awaitRead : ClipboardSwap::Reading::noReadExpected);
            report(posted ? Outcome::pasted : Outcome::pasteFailed);
        });
    });
}

} // namespace quillmere::panel
