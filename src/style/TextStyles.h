#pragma once

#include <QFont>

namespace quillmere::style {

// The named text styles the views use, from the largest to the smallest.
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2
};

// The style's font on a desktop whose body text is `base`: the same family, the size scaled from the
// body size, never below 8 points (or the body size when that is smaller), with the style's weight.
[[nodiscard]] QFont textStyleFont(TextStyle style, const QFont &base);

} // namespace quillmere::style
