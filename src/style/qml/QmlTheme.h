#pragma once

#include "style/Theme.h"

#include <QQmlEngine>

namespace quillmere::style {

// Makes the Theme the composition root built the singleton Theme of this engine's QML. Call before
// loading any QML that uses Quillmere.Style; the theme must outlive the engine.
void provideTheme(QQmlEngine &engine, Theme &theme);

// Theme, seen from QML: the instance provideTheme() gave this engine.
struct ThemeForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::style::Theme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

public:
    static Theme *create(QQmlEngine *engine, QJSEngine *scriptEngine);
};

} // namespace quillmere::style
