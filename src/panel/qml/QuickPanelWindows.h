#pragma once

#include "panel/PanelSurface.h"

#include <QPointer>
#include <QQmlComponent>

class QQmlEngine;

namespace quillmere::platform {
class Compositor;
}

namespace quillmere::panel::qml {

// Makes the panel's windows from PanelWindow.qml, compiled once when this is made, so that
// opening the panel only instantiates it.
class QuickPanelWindows final : public PanelSurfaceFactory {
public:
    // content: what the window's content slot holds (its root needs a required property
    // `viewModel`); null keeps the window's own.
    QuickPanelWindows(QQmlEngine &engine, platform::Compositor &compositor, QQmlComponent *content = nullptr);

    [[nodiscard]] std::unique_ptr<PanelSurface> create(PanelViewModel &viewModel, const QRect &frame,
                                                       PanelSurfaceEvents events) override;

    // Why the window cannot be made; empty when it can.
    [[nodiscard]] QString errorString() const;

private:
    QQmlComponent m_window;
    QPointer<QQmlComponent> m_content;
    platform::Compositor &m_compositor;
};

} // namespace quillmere::panel::qml
