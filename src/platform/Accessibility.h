#pragma once

#include <QString>

#include <optional>

namespace quillmere::platform {

// What the desktop tells about other applications' text.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // This process may read other applications' selections and send them keys.
    [[nodiscard]] virtual bool canReadAndSendKeys() const = 0;
    // The selected text of the focused element, asked through the accessibility interface; none
    // when that cannot be asked or answers nothing (an empty selection is an empty string).
    [[nodiscard]] virtual std::optional<QString> focusedSelectedText() = 0;
};

} // namespace quillmere::platform
