/*
 * Builds a Theme over a fake store, a fake desktop appearance and fake preferences, and lets QML
 * tests read and drive its inputs. provideTo installs the theme in an engine and parks the fixture
 * in a dynamic property of that engine; create() reads it back when QML first asks for the
 * singleton, so provideTo must run first. Each setter changes one fake and emits changed, the
 * shared notify signal of all four properties. ThemedQuickTestSetup owns every fixture it makes,
 * one per engine.
 */
#include "StyleFixture.h"

#include "style/qml/QmlTheme.h"

using namespace Qt::StringLiterals;

namespace quillmere::testing {

namespace {
// Dynamic property of the QQmlEngine that carries the fixture from provideTo to create.
constexpr const char *kFixtureProperty = "_quillmere_style_fixture";
} // namespace

// m_theme takes references into m_fakes and m_desktop, so those members must stay declared before
// it.
StyleFixture::StyleFixture() : m_theme(m_fakes.store, m_desktop, m_fakes.preferences)
{
}

std::unique_ptr<StyleFixture> StyleFixture::make()
{
    // new instead of make_unique, which cannot reach the private constructor.
    return std::unique_ptr<StyleFixture>(new StyleFixture());
}

void StyleFixture::provideTo(QQmlEngine &engine)
{
    style::provideTheme(engine, m_theme);
    // C++ ownership stops the QML engine from deleting a fixture that the setup's vector owns.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    engine.setProperty(kFixtureProperty, QVariant::fromValue(this));
}

StyleFixture *StyleFixture::create(QQmlEngine *engine, QJSEngine * /*scriptEngine*/)
{
    // Without an earlier provideTo on this engine the property is an empty variant and this
    // returns null.
    return engine->property(kFixtureProperty).value<StyleFixture *>();
}

QString StyleFixture::appTheme() const
{
    return model::rawValue(m_fakes.store.appTheme());
}

void StyleFixture::setAppTheme(const QString &theme)
{
    // Any string that is not a known raw value falls back to system, so "sepia" stores system.
    m_fakes.store.setAppTheme(model::appThemeFromRawValue(theme).value_or(model::AppTheme::system));
    Q_EMIT changed();
}

QString StyleFixture::desktopColorScheme() const
{
    switch (m_desktop.colorScheme()) {
    case platform::ColorScheme::dark:
        return u"dark"_s;
    case platform::ColorScheme::light:
        return u"light"_s;
    case platform::ColorScheme::noPreference:
        break;
    }
    return u"none"_s;
}

void StyleFixture::setDesktopColorScheme(const QString &scheme)
{
    // Every string other than "dark" or "light", "none" included, becomes noPreference, which the
    // getter reports as "none".
    m_desktop.setColorScheme(scheme == u"dark"_s    ? platform::ColorScheme::dark
                             : scheme == u"light"_s ? platform::ColorScheme::light
                                                    : platform::ColorScheme::noPreference);
    Q_EMIT changed();
}

void StyleFixture::setDesktopReducesMotion(bool reduce)
{
    m_desktop.setReduceMotion(reduce);
    Q_EMIT changed();
}

void StyleFixture::setDesktopReducesTransparency(bool reduce)
{
    m_desktop.setReduceTransparency(reduce);
    Q_EMIT changed();
}

void StyleFixture::reset()
{
    m_theme.setReduceMotionSetting(u"system"_s);
    m_theme.setReduceTransparencySetting(u"system"_s);
    m_fakes.store.setAppTheme(model::AppTheme::system);
    m_desktop.setColorScheme(platform::ColorScheme::light);
    m_desktop.setReduceMotion(false);
    m_desktop.setReduceTransparency(false);
    Q_EMIT changed();
}

void ThemedQuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    // Resources are searched as a QML import root.
    engine->addImportPath(QStringLiteral("qrc:/"));
    // Each test file's engine gets a fresh fixture, so no state carries over between files.
    m_fixtures.push_back(StyleFixture::make());
    m_fixtures.back()->provideTo(*engine);
}

} // namespace quillmere::testing
