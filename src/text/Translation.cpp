/*
 * Keeps the translators installTranslation() created in one static list of guarded pointers, so
 * removeInstalledTranslations() uninstalls and deletes exactly those. If a translator is deleted
 * elsewhere, for instance with the application object that parents it, its pointer turns null and
 * removal skips it.
 */
#include "Translation.h"

#include <QList>
#include <QPointer>
#include <QTranslator>

namespace quillmere::text {

namespace {
// Translators are installed and removed on the main thread only.
QList<QPointer<QTranslator>> &installedTranslators()
{
    static QList<QPointer<QTranslator>> translators;
    return translators;
}
} // namespace

bool installTranslation(const QLocale &locale)
{
    // Parented to the application; if load fails, the unique_ptr deletes the translator before it
    // is installed.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("quillmere"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // The list takes over the pointer; the application object remains its parent.
    installedTranslators().append(translator.release());
    return true;
}

void removeInstalledTranslations()
{
    // std::exchange empties the list before the loop, so a translation installed while removal
    // runs lands in the new list and is not touched.
    for (const QPointer<QTranslator> &translator : std::exchange(installedTranslators(), {})) {
        if (!translator)
            continue;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace quillmere::text
