#pragma once

// The rules of global hotkeys on X11 that need no server: which grabs make a chord work whatever
// the lock keys are, which part of a key event's state is the chord, and which presses are repeats.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace quillmere::platform::hotkeys {

// The chord's modifiers with every combination of the lock modifiers (Caps Lock, Num Lock,
// Scroll Lock: each a modifier mask, 0 when the keyboard has none), the plain chord first. The
// server grabs exact modifier sets, so a chord needs one grab per combination.
[[nodiscard]] std::vector<std::uint16_t> lockVariants(std::uint16_t modifiers,
                                                      std::span<const std::uint16_t> lockMasks);

// The chord part of a key event's state: the eight modifier bits without the locks (the higher
// bits are mouse buttons and the keyboard group).
[[nodiscard]] std::uint16_t chordModifiers(std::uint16_t state, std::uint16_t lockMask);

// Tells a new press from the key repeating while it is held. The server repeats a held key either
// as more presses (when the client asked for detectable auto-repeat) or as a release and a press
// with the same time stamp; a press counts only after a real release.
class PressTracker {
public:
    // True for a new press of the grab `id`; false while it is held.
    bool press(int id, std::uint32_t time);
    void release(int id, std::uint32_t time);
    // The grab is gone: its next press is a new one.
    void forget(int id) { m_keys.erase(id); }

private:
    struct Key {
        bool held = false;
        bool released = false;
        std::uint32_t releaseTime = 0;
    };
    std::map<int, Key> m_keys;
};

} // namespace quillmere::platform::hotkeys
