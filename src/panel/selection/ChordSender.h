#pragma once

#include "platform/Clock.h"
#include "platform/KeySynthesizer.h"
#include "platform/KeyboardHold.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace quillmere::panel {

// Sends a copy or paste chord once the user has let go of the keys of the shortcut that started
// it: a Super or Shift still held would turn Ctrl+V into another command. While the panel holds the
// keyboard (hold, may be null), the hold lets go for the chord alone, so that it reaches the
// application in front.
class ChordSender {
public:
    ChordSender(platform::KeySynthesizer &keys, platform::Clock &clock, platform::KeyboardHold *hold = nullptr)
        : m_keys(keys), m_clock(clock), m_hold(hold)
    {
    }

    // Calls done(posted) on the thread of context once the chord went out (or could not), and not
    // at all when context is gone by then. Waits at most modifierReleaseLimit, then sends anyway.
    void send(platform::KeyChord chord, QObject *context, std::function<void(bool posted)> done);

    static constexpr std::chrono::milliseconds modifierPollInterval{10};
    static constexpr std::chrono::milliseconds modifierReleaseLimit{1000};

private:
    void sendWhenReleased(platform::KeyChord chord, QObject *context, QDateTime giveUpAt,
                          std::function<void(bool)> done);

    [[nodiscard]] bool post(platform::KeyChord chord);

    platform::KeySynthesizer &m_keys;
    platform::Clock &m_clock;
    platform::KeyboardHold *m_hold;
};

} // namespace quillmere::panel
