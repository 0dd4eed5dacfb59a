#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quillmere::panel::qml {

// What the panel window's frame draws, set by its C++ side: a translucent window with rounded
// corners and a shadow where a compositor draws the desktop, else an opaque rectangle (a window
// shaped to rounded corners would let a press at its corner through to the application below,
// where the user meant to grab the corner); and the scale and opacity of the entrance and exit.
class PanelFrameState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each panel window gets its own from C++.")
    Q_PROPERTY(bool translucent READ translucent CONSTANT)
    // Room around the panel for its shadow; 0 without one.
    Q_PROPERTY(int shadowMargin READ shadowMargin CONSTANT)
    // The part of the shadow margin that still takes the pointer, for resizing.
    Q_PROPERTY(int resizeBorder READ resizeBorder CONSTANT)
    Q_PROPERTY(int cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(qreal scale READ scale NOTIFY presentationChanged)
    Q_PROPERTY(qreal opacity READ opacity NOTIFY presentationChanged)

public:
    explicit PanelFrameState(bool translucent, QObject *parent = nullptr);

    [[nodiscard]] bool translucent() const { return m_translucent; }
    [[nodiscard]] int shadowMargin() const { return m_translucent ? translucentShadowMargin : 0; }
    [[nodiscard]] int resizeBorder() const { return resizeBorderWidth; }
    [[nodiscard]] int cornerRadius() const { return m_translucent ? radius : 0; }
    [[nodiscard]] qreal scale() const { return m_scale; }
    [[nodiscard]] qreal opacity() const { return m_opacity; }
    void setPresentation(qreal scale, qreal opacity);

    static constexpr int translucentShadowMargin = 28;
    static constexpr int resizeBorderWidth = 6;
    static constexpr int radius = 22;

Q_SIGNALS:
    void presentationChanged();

private:
    bool m_translucent;
    qreal m_scale = 1;
    qreal m_opacity = 1;
};

} // namespace quillmere::panel::qml
