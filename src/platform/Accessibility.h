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

// What came of replacing the focused element's selection through the accessibility interface.
enum class DirectEdit {
    replaced,     // the element's text reads back with the replacement in place of the selection
    notEditable,  // no focused element, or it offers no editing through accessibility
    noSelection,  // the element has no single non-empty selection to replace
    notTaken,     // the element did not take the edit as asked; its text is as it was
    textDisturbed // the element took part of the edit and did not take its undoing either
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
    // Replaces the focused element's selection with text through the accessibility interface: no
    // clipboard and no keys, so it also serves where keys cannot be sent. Whether the application
    // records it as one step of its undo history is up to the application.
    virtual DirectEdit replaceSelectionDirectly(const QString &text) = 0;
};

} // namespace quillmere::platform
