#pragma once

#include <QColor>
#include <QString>

namespace quillmere::style {

// Reads a colour kept as text: "#RRGGBB", "AARRGGBB", "RGB", with or without "#" and with
// any non-alphanumeric characters around it. Text of any other length is mid grey.
[[nodiscard]] QColor colorFromHex(QStringView text);

// Writes "#RRGGBB" (upper case, opacity dropped); "#808080" for a colour with no RGB form.
[[nodiscard]] QString hexString(const QColor &color);

} // namespace quillmere::style
