#pragma once

#include <QStringList>

namespace quillmere::server {

// Cuts an answer into pieces about the size of a model's tokens: each word with the space before it,
// long words in parts. Joined again they give the text back exactly.
[[nodiscard]] QStringList textPieces(const QString &text);

} // namespace quillmere::server
