#pragma once

#include "platform/Accessibility.h"

#include <QStringList>

namespace quillmere::platform {

// Answers what the test set.
class ScriptedAccessibility final : public Accessibility {
public:
    bool readsAndSendsKeys = true;
    std::optional<FocusedText> focused;
    int focusedReads = 0;
    DirectEdit directEdit = DirectEdit::notEditable;
    QStringList directlyReplacedWith;

    [[nodiscard]] bool canReadAndSendKeys() const override { return readsAndSendsKeys; }
    [[nodiscard]] std::optional<FocusedText> focusedText() override
    {
        ++focusedReads;
        return focused;
    }
    DirectEdit replaceSelectionDirectly(const QString &text) override
    {
        directlyReplacedWith.append(text);
        return directEdit;
    }
};

} // namespace quillmere::platform
