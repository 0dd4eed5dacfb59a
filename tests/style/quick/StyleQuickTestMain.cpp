// Qt Quick tests of Quillmere.Style: every test file's engine gets a Theme over fakes, which the
// file drives through the StyleFixture singleton.

#include "StyleFixture.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Style_TestingPlugin)

QUICK_TEST_MAIN_WITH_SETUP(style_quick, quillmere::testing::ThemedQuickTestSetup)
