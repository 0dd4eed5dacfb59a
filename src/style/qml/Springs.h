/*
 * Declares a QML singleton whose properties are all CONSTANT and backed by static getters. QML
 * therefore reads each value once per binding and never listens for a change. The getters are
 * defined in Springs.cpp, where each one turns one spring into SpringAnimation's terms.
 */
#pragma once

#include <QObject>
#include <QtQml/qqml.h>

namespace quillmere::style {

// The two springs in SpringAnimation's terms, for ExpandSpringAnimation and PanelSpringAnimation,
// and the parameters that jump to the end instead (reduce motion).
class Springs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal expandSpring READ expandSpring CONSTANT)
    Q_PROPERTY(qreal expandDamping READ expandDamping CONSTANT)
    Q_PROPERTY(qreal panelSpring READ panelSpring CONSTANT)
    Q_PROPERTY(qreal panelDamping READ panelDamping CONSTANT)
    Q_PROPERTY(qreal toastSpring READ toastSpring CONSTANT)
    Q_PROPERTY(qreal toastDamping READ toastDamping CONSTANT)
    Q_PROPERTY(qreal reducedFadeSpring READ reducedFadeSpring CONSTANT)
    Q_PROPERTY(qreal reducedFadeDamping READ reducedFadeDamping CONSTANT)
    Q_PROPERTY(qreal jumpSpring READ jumpSpring CONSTANT)
    Q_PROPERTY(qreal jumpDamping READ jumpDamping CONSTANT)

public:
    using QObject::QObject;

    // Static, so C++ can read the same values without the singleton instance QML creates.
    [[nodiscard]] static qreal expandSpring();
    [[nodiscard]] static qreal expandDamping();
    [[nodiscard]] static qreal panelSpring();
    [[nodiscard]] static qreal panelDamping();
    [[nodiscard]] static qreal toastSpring();
    [[nodiscard]] static qreal toastDamping();
    [[nodiscard]] static qreal reducedFadeSpring();
    [[nodiscard]] static qreal reducedFadeDamping();
    // The same pair serves every spring; it does not depend on which animation uses it.
    [[nodiscard]] static qreal jumpSpring();
    [[nodiscard]] static qreal jumpDamping();
};

} // namespace quillmere::style
