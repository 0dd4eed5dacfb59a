#pragma once

#include <QStringList>

namespace quillmere::server {

// The text's sentences, trimmed, in order; a line break also ends a sentence.
[[nodiscard]] QStringList splitSentences(const QString &text);

// Lower-case words of a sentence (letters, digits and inner apostrophes).
[[nodiscard]] QStringList wordsOf(const QString &sentence);

} // namespace quillmere::server
