#include "GermanTranslation.h"

#include "model/DefaultTiles.h"
#include "model/LibraryCatalogue.h"
#include "model/Localization.h"

namespace quillmere::testing {

using namespace quillmere::model;

GermanTranslation::GermanTranslation()
{
    (void)defaultTileGroups();
    (void)libraryCategories();
    (void)libraryPromptForAction(u"command");
    m_installed = installTranslation(QLocale(QLocale::German, QLocale::Germany));
}

GermanTranslation::~GermanTranslation()
{
    removeInstalledTranslations();
}

} // namespace quillmere::testing
