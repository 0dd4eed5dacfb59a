/*
 * Runs a table of cases through requestApplicationAccessibility with an in-memory preference store
 * and a recording switch, checking both the result and how many switch-on requests were made.
 * Every row builds fresh fakes, so no state leaks between cases.
 */
#include "platform/AccessibilitySwitch.h"
#include "platform/fake/MemoryPreferences.h"
#include "platform/fake/RecordingAccessibilitySwitch.h"

#include <gtest/gtest.h>

using namespace quillmere::platform;

TEST(AccessibilityRequest, switchesOnOnlyWithTheUsersConsentAndOnlyWhenOff)
{
    const struct {
        const char *name;
        std::optional<bool> preference; // none: never set
        bool alreadyOn;
        bool refuses;
        AccessibilityRequest expected;
        // Zero when consent is withdrawn or the switch is already on; one when a request is made,
        // even one that is refused.
        int requests;
    } cases[] = {
        {"default consent", std::nullopt, false, false, AccessibilityRequest::switchedOn, 1},
        {"consent given", true, false, false, AccessibilityRequest::switchedOn, 1},
        {"consent withdrawn", false, false, false, AccessibilityRequest::notAllowed, 0},
        {"on already", std::nullopt, true, false, AccessibilityRequest::alreadyOn, 0},
        {"no accessibility bus", std::nullopt, false, true, AccessibilityRequest::failed, 1},
    };
    for (const auto &c : cases) {
        MemoryPreferences preferences;
        // The key is written only when the row gives a value, so unset rows exercise the default.
        if (c.preference)
            preferences.setValue(QString::fromLatin1(enableApplicationAccessibilityKey), *c.preference);
        RecordingAccessibilitySwitch toggle;
        toggle.on = c.alreadyOn;
        toggle.refuses = c.refuses;
        EXPECT_EQ(requestApplicationAccessibility(preferences, toggle), c.expected) << c.name;
        EXPECT_EQ(toggle.requests, c.requests) << c.name;
    }
}
