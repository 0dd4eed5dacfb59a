// Qt Quick tests of the panel's views: each test file's engine gets a Theme over fakes, and makes
// its view models with PanelFixture.

#include "StyleFixture.h"

#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Style_TestingPlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Panel_TestingPlugin)

class PanelViewsQuickSetup : public quillmere::testing::ThemedQuickTestSetup {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
};

QUICK_TEST_MAIN_WITH_SETUP(panel_views_quick, PanelViewsQuickSetup)

#include "PanelViewsQuickTestMain.moc"
