#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace quillmere::style {

// The motion table (style/Motion.h) in the terms of Qt Quick's animations: each spring as
// SpringAnimation's spring and damping, the parameters that jump to the end instead (reduce
// motion), and the ease-out curve as a duration and a bezierCurve.
class QmlMotion : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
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
    // Milliseconds, and the curve as NumberAnimation's easing.bezierCurve takes it.
    Q_PROPERTY(int easeOutDuration READ easeOutDuration CONSTANT)
    Q_PROPERTY(QVariantList easeOutCurve READ easeOutCurve CONSTANT)
    // How many of the newest characters of streaming text are still fading in.
    Q_PROPERTY(int streamRevealWindow READ streamRevealWindow CONSTANT)
    // How close a spring must come to rest to stop: for scales and opacities, and for pixels.
    Q_PROPERTY(qreal fineEpsilon READ fineEpsilon CONSTANT)
    Q_PROPERTY(qreal pixelEpsilon READ pixelEpsilon CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static qreal expandSpring();
    [[nodiscard]] static qreal expandDamping();
    [[nodiscard]] static qreal panelSpring();
    [[nodiscard]] static qreal panelDamping();
    [[nodiscard]] static qreal toastSpring();
    [[nodiscard]] static qreal toastDamping();
    [[nodiscard]] static qreal reducedFadeSpring();
    [[nodiscard]] static qreal reducedFadeDamping();
    [[nodiscard]] static qreal jumpSpring();
    [[nodiscard]] static qreal jumpDamping();
    [[nodiscard]] static int easeOutDuration();
    [[nodiscard]] static QVariantList easeOutCurve();
    [[nodiscard]] static int streamRevealWindow() { return 14; }
    [[nodiscard]] static qreal fineEpsilon() { return 0.001; }
    [[nodiscard]] static qreal pixelEpsilon() { return 0.25; }
};

} // namespace quillmere::style
