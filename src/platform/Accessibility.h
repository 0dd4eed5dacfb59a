#pragma once

#include <QString>

#include <optional>

namespace quillmere::platform {

// The text element that has the keyboard focus in another application, as it describes itself.
struct FocusedText {
    // The selected text; empty when the element says nothing is selected. None when its answer
    // cannot be trusted (some toolkits keep reporting a selection that is gone).
    std::optional<QString> selection;
    // The element is a terminal's screen: a copy chord would reach the running program.
    bool isTerminal = false;

    friend bool operator==(const FocusedText &, const FocusedText &) = default;
};

// What the desktop tells about other applications' text.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // This process may read other applications' selections and send them keys.
    [[nodiscard]] virtual bool canReadAndSendKeys() const = 0;
    // The focused text element of the active window, asked through the accessibility interface;
    // none when that cannot be asked or no focused element there has text.
    [[nodiscard]] virtual std::optional<FocusedText> focusedText() = 0;
};

} // namespace quillmere::platform
