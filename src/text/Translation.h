#pragma once

#include <QCoreApplication>
#include <QLocale>

// The application's one translation context, with the English text as the key. In C++ a text is
// Quillmere::tr("English text"); a text kept in a table is marked QT_TRANSLATE_NOOP("Quillmere", "…")
// and translated where it is shown, with Quillmere::tr(text). QML uses qsTranslate("Quillmere", "…").
// lupdate finds all three forms.
class Quillmere {
    Q_DECLARE_TR_FUNCTIONS(Quillmere)

public:
    Quillmere() = delete;
};

namespace quillmere::text {

// A text that comes as data (a stored title, a table entry), looked up like Quillmere::tr().
[[nodiscard]] inline QString translated(const QString &english)
{
    return Quillmere::tr(english.toUtf8().constData());
}

// Installs the bundled translation that best matches the locale; false when there is none (the
// English keys then show as they are). The translations are resources of the executable.
bool installTranslation(const QLocale &locale);

// Removes every translation installTranslation() installed; texts looked up afterwards are English.
void removeInstalledTranslations();

} // namespace quillmere::text
