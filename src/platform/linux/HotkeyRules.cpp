/*
 * Pure helpers for X11 hotkey grabs: lockVariants lists the modifier sets to grab, chordModifiers
 * strips a key event's state back to one of those chords, and PressTracker filters auto-repeat per
 * grab id.
 */
#include "HotkeyRules.h"

#include <algorithm>

namespace quillmere::platform::hotkeys {

std::vector<std::uint16_t> lockVariants(std::uint16_t modifiers, std::span<const std::uint16_t> lockMasks)
{
    // A lock the keyboard lacks, a lock on the same modifier as another, or one the chord itself
    // uses would only repeat a grab.
    std::vector<std::uint16_t> locks;
    for (const std::uint16_t mask : lockMasks) {
        if (mask != 0 && (mask & modifiers) == 0 && std::find(locks.begin(), locks.end(), mask) == locks.end())
            locks.push_back(mask);
    }
    std::vector<std::uint16_t> variants;
    // Each bit of subset picks one lock; with Control (4) and the locks Caps 2 and Num 16, subsets
    // 0 to 3 give 4, 6, 20 and 22, so the plain chord comes first.
    for (std::size_t subset = 0; subset < (std::size_t(1) << locks.size()); ++subset) {
        std::uint16_t variant = modifiers;
        for (std::size_t i = 0; i < locks.size(); ++i) {
            if ((subset & (std::size_t(1) << i)) != 0)
                variant |= locks[i];
        }
        if (std::find(variants.begin(), variants.end(), variant) == variants.end())
            variants.push_back(variant);
    }
    return variants;
}

std::uint16_t chordModifiers(std::uint16_t state, std::uint16_t lockMask)
{
    constexpr std::uint16_t modifierBits = 0xff;
    // For example, state 0x2014 with lockMask 0x12 keeps 0x14 after the 0xff mask, then 0x04 once
    // the locks are cleared.
    return state & modifierBits & ~lockMask;
}

bool PressTracker::press(int id, std::uint32_t time)
{
    Key &key = m_keys[id];
    // A press stamped with the time of the key's last release is the second half of a repeat's
    // release-and-press pair; an id seen for the first time gets a fresh entry, so its press
    // counts.
    const bool repeat = key.held || (key.released && key.releaseTime == time);
    key.held = true;
    return !repeat;
}

void PressTracker::release(int id, std::uint32_t time)
{
    Key &key = m_keys[id];
    key.held = false;
    key.released = true;
    key.releaseTime = time;
}

} // namespace quillmere::platform::hotkeys
