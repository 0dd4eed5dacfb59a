/*
 * Test fixture: the constructor forces the shared default tiles and library catalogue to exist,
 * then installs the German translation; the destructor removes the installed translations again.
 */
#include "GermanTranslation.h"

#include "model/DefaultTiles.h"
#include "model/LibraryCatalogue.h"
#include "text/Translation.h"

namespace quillmere::testing {

using namespace quillmere::model;

GermanTranslation::GermanTranslation()
{
    (void)defaultTileGroups();
    (void)libraryCategories();
    (void)libraryPromptForAction(u"command");
    m_installed = text::installTranslation(QLocale(QLocale::German, QLocale::Germany));
}

GermanTranslation::~GermanTranslation()
{
    text::removeInstalledTranslations();
}

} // namespace quillmere::testing
