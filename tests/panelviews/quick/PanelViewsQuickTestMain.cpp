// Qt Quick tests of the panel's views: each test file's engine gets a Theme over fakes, and makes
// its view models with PanelFixture.

#include "StyleFixture.h"

#include "support/TestEnvironment.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Style_TestingPlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Panel_TestingPlugin)

class PanelViewsQuickSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Basic")); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        m_fixtures.push_back(quillmere::testing::StyleFixture::make());
        m_fixtures.back()->provideTo(*engine);
    }

private:
    quillmere::testing::IsolatedEnvironment m_environment;
    std::vector<std::unique_ptr<quillmere::testing::StyleFixture>> m_fixtures;
};

QUICK_TEST_MAIN_WITH_SETUP(panel_views_quick, PanelViewsQuickSetup)

#include "PanelViewsQuickTestMain.moc"
