#pragma once

#include "panel/PanelSurface.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>

class QQuickWindow;

namespace quillmere::platform {
class Compositor;
}

namespace quillmere::panel::qml {

class PanelFrameState;

// The panel in a Qt Quick window on the desktop: frameless, above other windows, out of the
// taskbar, taking the keyboard only when asked. With a compositor the window is translucent and
// larger than the panel by the shadow it draws, and only the panel and its resize border take the
// pointer; without one it is an opaque rectangle, the panel itself.
class QuickPanelWindow final : public QObject, public PanelSurface {
    Q_OBJECT
public:
    // Takes the window, made from PanelWindow.qml with frameState.
    QuickPanelWindow(QQuickWindow *window, PanelFrameState &frameState, platform::Compositor &compositor,
                     const QRect &frame, PanelSurfaceEvents events);
    ~QuickPanelWindow() override;

    [[nodiscard]] QRect frame() const override { return m_frame; }
    void setFrame(const QRect &frame) override;
    void setMinimumSize(QSize size) override;
    void setPresentation(const PanelPresentation &presentation) override;
    void show() override;
    void takeKeyboard() override;
    void deliverKeys(const QList<platform::HeldKey> &keys) override;
    [[nodiscard]] bool hasKeyboard() const override;
    [[nodiscard]] quint64 windowId() const override;

    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] int margin() const;
    [[nodiscard]] QRect windowGeometryFor(const QRect &frame) const;
    void activeChanged();
    void sizeChanged();
    // Tells the controller about a frame it did not ask for.
    void reportForeignFrame();

    std::unique_ptr<QQuickWindow> m_window;
    PanelFrameState &m_frameState;
    platform::Compositor &m_compositor;
    PanelSurfaceEvents m_events;
    QRect m_frame;
    // Frames asked for whose configure notices may still arrive, oldest first.
    std::deque<QRect> m_requested;
    QTimer m_frameCheck;
    bool m_hadKeyboard = false;
};

} // namespace quillmere::panel::qml
