#pragma once

#include <QString>
#include <QStringView>

namespace quillmere::text {

// Characters as a person counts them: grapheme clusters ("é" written as e + accent is one).
[[nodiscard]] qsizetype graphemeCount(QStringView text);
// The text's first `count` grapheme clusters (all of it when it has no more).
[[nodiscard]] QString leftGraphemes(const QString &text, qsizetype count);

} // namespace quillmere::text
