/*
 * Returns the scripted permission and focused text, and counts every focusedText call so tests can
 * check how often it was queried.
 */
#pragma once

#include "platform/Accessibility.h"

namespace quillmere::platform {

// Answers what the test set.
class ScriptedAccessibility final : public Accessibility {
public:
    bool readsAndSendsKeys = true;
    std::optional<FocusedText> focused;
    int focusedReads = 0;

    [[nodiscard]] bool canReadAndSendKeys() const override { return readsAndSendsKeys; }
    [[nodiscard]] std::optional<FocusedText> focusedText() override
    {
        ++focusedReads;
        return focused;
    }
};

} // namespace quillmere::platform
