/*
 * Posts a key chord once the shortcut's modifiers are released, polling every modifierPollInterval
 * up to a fixed deadline, and briefly releases a keyboard hold around the post.
 */
#include "ChordSender.h"

namespace quillmere::panel {

void ChordSender::send(platform::KeyChord chord, QObject *context, std::function<void(bool)> done)
{
    // The deadline is fixed here, so each re-poll compares against the same moment instead of
    // extending the wait.
    sendWhenReleased(chord, context, m_clock.now().addMSecs(modifierReleaseLimit.count()), std::move(done));
}

void ChordSender::sendWhenReleased(platform::KeyChord chord, QObject *context, QDateTime giveUpAt,
                                   std::function<void(bool)> done)
{
    if (m_keys.modifiersHeld() && m_clock.now() < giveUpAt) {
        // The re-poll runs on context's thread through the clock, so done is never called from
        // within send while modifiers are still held.
        m_clock.runAfter(modifierPollInterval, context,
                         [this, chord, context, giveUpAt, done = std::move(done)]() mutable {
                             sendWhenReleased(chord, context, giveUpAt, std::move(done));
                         });
        return;
    }
    done(post(chord));
}

bool ChordSender::post(platform::KeyChord chord)
{
    // The hold is resumed only if it was holding beforehand.
    const bool holding = m_hold && m_hold->isHolding();
    if (holding)
        m_hold->pause();
    const bool posted = m_keys.post(chord);
    if (holding)
        m_hold->hold();
    return posted;
}

} // namespace quillmere::panel
