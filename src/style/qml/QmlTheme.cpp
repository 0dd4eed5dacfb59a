#include "QmlTheme.h"

#include "style/StyleLogging.h"

#include <QQmlEngine>

namespace quillmere::style {

namespace {
// Kept on the engine itself, so that each engine (the application's, each test's) has its own.
constexpr const char *kThemeProperty = "_quillmere_theme";
} // namespace

void provideTheme(QQmlEngine &engine, Theme &theme)
{
    // Owned by the composition root, not by QML's garbage collector.
    QJSEngine::setObjectOwnership(&theme, QJSEngine::CppOwnership);
    engine.setProperty(kThemeProperty, QVariant::fromValue(&theme));
}

Theme *ThemeForeign::create(QQmlEngine *engine, QJSEngine * /*scriptEngine*/)
{
    auto *theme = engine->property(kThemeProperty).value<Theme *>();
    if (theme == nullptr)
        qCCritical(lcStyle) << "QML asked for the Theme before provideTheme() gave this engine one";
    return theme;
}

} // namespace quillmere::style
