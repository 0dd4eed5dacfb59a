#include "ViewEngine.h"

#include "style/qml/QmlTheme.h"

#include <QtQml/QQmlExtensionPlugin>

// The theme's module, linked in statically.
Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)

using namespace Qt::StringLiterals;

namespace quillmere::app {

ViewEngine::ViewEngine(style::Theme &theme, QObject *parent) : QQmlEngine(parent)
{
    style::provideTheme(*this, theme);
    // Where the modules compiled into the application are.
    addImportPath(u"qrc:/"_s);
}

} // namespace quillmere::app
