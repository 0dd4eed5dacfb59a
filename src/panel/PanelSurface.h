#pragma once

#include "PanelKeys.h"
#include "PanelTransitions.h"

#include "platform/KeyboardHold.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

namespace quillmere::panel {

class PanelViewModel;

// The panel's window as the controller drives it. Frames are the panel's own rectangle in
// desktop pixels, whatever the window adds around it (a shadow).
class PanelSurface {
public:
    virtual ~PanelSurface() = default;

    [[nodiscard]] virtual QRect frame() const = 0;
    virtual void setFrame(const QRect &frame) = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void setPresentation(const PanelPresentation &presentation) = 0;
    // Puts the window on screen above other windows, without asking for the keyboard.
    virtual void show() = 0;
    // Asks the window manager for the keyboard; it may refuse.
    virtual void takeKeyboard() = 0;
    // Keys typed before the window had the keyboard, given to it now as if typed into it.
    virtual void deliverKeys(const QList<platform::HeldKey> &keys) = 0;
    [[nodiscard]] virtual bool hasKeyboard() const = 0;
    // The desktop's id of the window, to tell it from the windows of other applications.
    [[nodiscard]] virtual quint64 windowId() const = 0;
};

// What a panel window reports to the controller.
struct PanelSurfaceEvents {
    // A key pressed while the window has the keyboard; true when the panel consumed it.
    std::function<bool(PanelKey)> keyPressed;
    // The window has the keyboard now.
    std::function<void()> keyboardTaken;
    // The window had the keyboard and another window took it.
    std::function<void()> keyboardLost;
    // The frame changed by someone else than the controller: the user, or the window manager.
    std::function<void(QRect)> frameChangedElsewhere;
};

// Makes one window per opening of the panel.
class PanelSurfaceFactory {
public:
    virtual ~PanelSurfaceFactory() = default;

    // A hidden window at frame, showing the panel for the view model, which outlives it.
    [[nodiscard]] virtual std::unique_ptr<PanelSurface> create(PanelViewModel &viewModel, const QRect &frame,
                                                               PanelSurfaceEvents events) = 0;
};

// The screens as the panel places itself on them.
class ScreenLayout {
public:
    virtual ~ScreenLayout() = default;

    // Each screen's available area (without the panels and docks that reserve space), the
    // primary screen's first; empty when the desktop says nothing about its screens.
    [[nodiscard]] virtual QList<QRect> availableAreas() const = 0;
    [[nodiscard]] virtual QPoint pointerPosition() const = 0;
    // Frames per second of the screen at point; not positive when unknown.
    [[nodiscard]] virtual double refreshRateAt(QPoint point) const = 0;
};

} // namespace quillmere::panel
