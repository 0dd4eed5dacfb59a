#pragma once

#include "style/Theme.h"

#include "platform/fake/FakeDesktopAppearance.h"
#include "support/TestEnvironment.h"
#include "support/panel/StoreOnFakes.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>
#include <vector>

namespace quillmere::testing {

// The Theme of a QML test over fakes, and the desktop and the store's theme choice that feed it,
// as a test drives them: StyleFixture.desktopColorScheme = "dark".
class StyleFixture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "system", "light", "dark"
    Q_PROPERTY(QString appTheme READ appTheme WRITE setAppTheme NOTIFY changed)
    // "none", "light", "dark"
    Q_PROPERTY(QString desktopColorScheme READ desktopColorScheme WRITE setDesktopColorScheme NOTIFY changed)
    Q_PROPERTY(bool desktopReducesMotion READ desktopReducesMotion WRITE setDesktopReducesMotion NOTIFY changed)
    Q_PROPERTY(bool desktopReducesTransparency READ desktopReducesTransparency WRITE setDesktopReducesTransparency
                   NOTIFY changed)

public:
    [[nodiscard]] static std::unique_ptr<StyleFixture> make();

    // Makes this fixture's theme the engine's Theme, and the fixture its StyleFixture.
    void provideTo(QQmlEngine &engine);
    static StyleFixture *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    [[nodiscard]] QString appTheme() const;
    void setAppTheme(const QString &theme);
    [[nodiscard]] QString desktopColorScheme() const;
    void setDesktopColorScheme(const QString &scheme);
    [[nodiscard]] bool desktopReducesMotion() const { return m_desktop.reduceMotion(); }
    void setDesktopReducesMotion(bool reduce);
    [[nodiscard]] bool desktopReducesTransparency() const { return m_desktop.reduceTransparency(); }
    void setDesktopReducesTransparency(bool reduce);

    // Back to a light desktop without wishes, the store on "system", no overrides stored.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();

private:
    // Not default-constructible, or QML would make a fixture of its own instead of calling create().
    StyleFixture();

    StoreOnFakes m_fakes;
    platform::FakeDesktopAppearance m_desktop;
    style::Theme m_theme;
};

// The setup of a Qt Quick test binary (QUICK_TEST_MAIN_WITH_SETUP): every test file's engine finds
// the project's modules and gets a StyleFixture of its own as its Theme.
class ThemedQuickTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    // Made before the application object, which reads the environment.
    IsolatedEnvironment m_environment;
    std::vector<std::unique_ptr<StyleFixture>> m_fixtures;
};

} // namespace quillmere::testing
