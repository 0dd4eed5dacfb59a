/*
 * Loads the quillmere translation best matching the locale from :/i18n and installs it. On failure
 * the unique_ptr deletes the translator.
 */
#include "Localization.h"

#include <QTranslator>

namespace quillmere::model {

bool installTranslation(const QLocale &locale)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("quillmere"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return false;
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace quillmere::model
