/*
 * Checks the X11 hotkey rules on raw modifier masks: lockVariants lists the masks a chord must be
 * grabbed under so it works whatever locks are on, chordModifiers strips a key event's state down
 * to the chord, and PressTracker turns the server's press and release events into one firing per
 * hold of each grab.
 */
#include "platform/linux/HotkeyRules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quillmere::platform::hotkeys;

namespace {

// X11's modifier bits.
constexpr std::uint16_t shift = 1 << 0, lock = 1 << 1, control = 1 << 2, mod1 = 1 << 3, mod2 = 1 << 4, mod4 = 1 << 6,
                        mod5 = 1 << 7, button1 = 1 << 8, group2 = 1 << 13;

// Only the first variant's position is checked; the rest are compared in any order.
std::vector<std::uint16_t> sorted(std::vector<std::uint16_t> masks)
{
    std::sort(masks.begin(), masks.end());
    return masks;
}

// A lock given as 0 is absent, and a lock repeated or already in the chord adds nothing: two
// distinct new locks give 2² = 4 masks, three give 8, and Num Lock on Mod4 under Super leaves just
// Caps Lock, so 2.
TEST(HotkeyRules, AChordIsGrabbedOnceForEveryCombinationOfTheLocks)
{
    const struct {
        const char *name;
        std::uint16_t modifiers;
        std::vector<std::uint16_t> locks; // Caps, Num, Scroll
        std::vector<std::uint16_t> variants;
    } cases[] = {
        {"Caps and Num Lock; no Scroll Lock",
         mod4,
         {lock, mod2, 0},
         {mod4, mod4 | lock, mod4 | mod2, mod4 | lock | mod2}},
        {"all three locks",
         mod4,
         {lock, mod2, mod5},
         {mod4, mod4 | lock, mod4 | mod2, mod4 | mod5, mod4 | lock | mod2, mod4 | lock | mod5, mod4 | mod2 | mod5,
          mod4 | lock | mod2 | mod5}},
        {"Num and Scroll Lock on one modifier",
         control | mod1,
         {lock, mod2, mod2},
         {control | mod1, control | mod1 | lock, control | mod1 | mod2, control | mod1 | lock | mod2}},
        // A keyboard with Num Lock on Mod4 cannot tell Super from Num Lock: the chord's own bit stays.
        {"a lock on the chord's own modifier", mod4, {lock, mod4, 0}, {mod4, mod4 | lock}},
        {"no locks at all", mod4 | shift, {0, 0, 0}, {mod4 | shift}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint16_t> variants = lockVariants(c.modifiers, c.locks);
        // The chord itself must come first.
        EXPECT_EQ(variants.front(), c.modifiers);
        EXPECT_EQ(sorted(variants), sorted(c.variants));
    }
}

TEST(HotkeyRules, TheChordOfAKeyEventLeavesOutLocksButtonsAndGroupButNotShift)
{
    const std::uint16_t locks = lock | mod2;
    EXPECT_EQ(chordModifiers(mod4, locks), mod4);
    // Pointer buttons and the group bit are dropped along with the locks.
    EXPECT_EQ(chordModifiers(mod4 | lock | mod2 | button1 | group2, locks), mod4);
    // Super+Shift+W is another chord than Super+W.
    EXPECT_EQ(chordModifiers(mod4 | shift | lock, locks), mod4 | shift);
}

// First case: presses at 510 and 540 come while the key is held and do not fire; the release at
// 600 ends the hold, so 900 fires. Second: a release and a press at the same time count as a
// repeat, but the press at 601 follows the release at 600 and fires. Third: each grab is tracked
// on its own, so grab 2's press at 50 is a repeat of its press at 20.
TEST(HotkeyRules, AHeldKeyCountsOnceWhicheverWayTheServerRepeatsIt)
{
    const struct {
        const char *name;
        std::vector<std::tuple<char, int, std::uint32_t>> events; // 'p'ress or 'r'elease, grab, time
        std::vector<std::uint32_t> firedAt;
    } cases[] = {
        {"repeats as presses (detectable auto-repeat)",
         {{'p', 1, 10}, {'p', 1, 510}, {'p', 1, 540}, {'r', 1, 600}, {'p', 1, 900}},
         {10, 900}},
        {"repeats as a release and a press at the same time",
         {{'p', 1, 10}, {'r', 1, 510}, {'p', 1, 510}, {'r', 1, 540}, {'p', 1, 540}, {'r', 1, 600}, {'p', 1, 601}},
         {10, 601}},
        {"two grabs held together", {{'p', 1, 10}, {'p', 2, 20}, {'p', 1, 30}, {'r', 1, 40}, {'p', 2, 50}}, {10, 20}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PressTracker tracker;
        std::vector<std::uint32_t> fired;
        // A 'r' releases; any other kind presses, and the time is kept when press reports a
        // firing.
        for (const auto &[kind, id, time] : c.events) {
            if (kind == 'r')
                tracker.release(id, time);
            else if (tracker.press(id, time))
                fired.push_back(time);
        }
        EXPECT_EQ(fired, c.firedAt);
    }
}

TEST(HotkeyRules, AGrabTakenAnewStartsUnheld)
{
    PressTracker tracker;
    ASSERT_TRUE(tracker.press(1, 10));
    // forget clears the held state, so the next press fires though the key was never released.
    tracker.forget(1);
    EXPECT_TRUE(tracker.press(1, 20));
}

} // namespace
