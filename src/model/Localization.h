#pragma once

#include <QCoreApplication>
#include <QString>

namespace quillmere::model {

// All user-visible texts share one translation context and use the English text as the key.
inline constexpr char kTranslationContext[] = "Quillmere";

[[nodiscard]] inline QString localized(const QString &english)
{
    return QCoreApplication::translate(kTranslationContext, english.toUtf8().constData());
}

} // namespace quillmere::model
