// Qt Quick tests of Quillmere.Style: every test file's engine gets a Theme over fakes, which the
// file drives through the StyleFixture singleton.

#include "StyleFixture.h"

#include "support/TestEnvironment.h"

#include <QQmlEngine>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Style_TestingPlugin)

class StyleQuickSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        m_fixtures.push_back(quillmere::testing::StyleFixture::make());
        m_fixtures.back()->provideTo(*engine);
    }

private:
    // Made before the application object, which reads the environment.
    quillmere::testing::IsolatedEnvironment m_environment;
    std::vector<std::unique_ptr<quillmere::testing::StyleFixture>> m_fixtures;
};

QUICK_TEST_MAIN_WITH_SETUP(style_quick, StyleQuickSetup)

#include "StyleQuickTestMain.moc"
