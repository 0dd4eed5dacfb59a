#pragma once

#include <QString>

namespace quillmere::backend {

// Lays out an answer that holds two language versions, each a heading line and a body,
// separated by a blank line: the headings upper-cased, the bodies trimmed. Any other text
// comes back unchanged.
[[nodiscard]] QString formatDualTranslation(const QString &text);

} // namespace quillmere::backend
