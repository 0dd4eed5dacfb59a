#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

namespace quillmere::model {

// All user-visible texts share one translation context and use the English text as the key.
inline constexpr char kTranslationContext[] = "Quillmere";

[[nodiscard]] inline QString localized(const QString &english)
{
    return QCoreApplication::translate(kTranslationContext, english.toUtf8().constData());
}

// Installs the bundled translation that best matches the locale; false when there is none
// (the English keys then show as they are).
bool installTranslation(const QLocale &locale);

// Removes every translation installTranslation() installed; texts looked up afterwards are English.
void removeInstalledTranslations();

} // namespace quillmere::model
