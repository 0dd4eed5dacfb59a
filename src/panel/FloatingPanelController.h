#pragma once

#include "FrameTicker.h"
#include "PanelSizes.h"
#include "PanelSurface.h"
#include "PanelViewModel.h"

#include "panel/selection/SelectionCapture.h"
#include "panel/selection/SelectionReplacement.h"
#include "platform/KeyboardHold.h"
#include "platform/WindowManager.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillmere::platform {
class Preferences;
}

namespace quillmere::panel {

// Owns the floating writing panel: captures the selection of the window in front, opens a panel
// for it at the top of the screen, lets the keyboard drive it, grows it when a result comes,
// remembers the sizes the user gives it, and closes it, putting an inserted result where the
// selection was. One per process; everything runs on the main thread.
class FloatingPanelController : public QObject {
    Q_OBJECT
public:
    struct Services {
        PanelViewModel::Services viewModel;
        SelectionCapture &capture;
        SelectionReplacement &replacement;
        platform::WindowManager &windowManager;
        platform::Preferences &preferences;
        ScreenLayout &screens;
        PanelSurfaceFactory &windows;
        // Keeps what the user types from the application in front until the panel has the keyboard.
        platform::KeyboardHold &keyboardHold;
        // Wakes the backend before the user's first request; may be empty.
        std::function<void()> warmUp;
        // The desktop asks for less motion: the panel then fades without growing or springing.
        std::function<bool()> reduceMotion;
        // Tells the user something once the panel has gone (a result left on the clipboard); may be empty.
        std::function<void(const QString &)> notify;
    };

    explicit FloatingPanelController(Services services, QObject *parent = nullptr);
    ~FloatingPanelController() override;

    // Captures the selection of the window in front and opens a new panel for it; an open panel
    // is replaced at once.
    Q_INVOKABLE void presentPanel();
    // Animates the panel away and releases it; completion runs afterwards, at once when no panel
    // is open.
    void hidePanel(std::function<void()> completion = {});

    // A panel is on screen (closing ones included).
    [[nodiscard]] bool isPanelOpen() const { return m_panel != nullptr; }
    // The open panel's view model and window; null when none is open.
    [[nodiscard]] PanelViewModel *viewModel() const;
    [[nodiscard]] PanelSurface *surface() const;

    // How long the window manager may take to hand the panel the keyboard; after that the keys typed
    // meanwhile go to the panel's window as it is.
    static constexpr std::chrono::milliseconds keyboardGrace{1000};
    // How long the keyboard must stay with another window before the panel closes.
    static constexpr std::chrono::milliseconds keyboardLossGrace{100};

Q_SIGNALS:
    // The panel is off the screen and released: closed, inserted from or replaced.
    void panelClosed();

private:
    struct OpenPanel;
    using Completion = std::function<void()>;

    // Opens a panel whose selection is still being read.
    void showPanel();
    PanelSurfaceEvents surfaceEvents();
    void takeKeyboard();
    void keyboardTaken();
    // Hands the keys held since the panel opened to its window.
    void deliverHeldKeys();
    void keyboardLost();
    [[nodiscard]] bool isPanelTheActiveWindow() const;
    void selectionCaptured(quint64 opening, const std::optional<CapturedText> &captured);
    bool handleKey(PanelKey key);
    void applyKeyEffect(PanelKeyEffect effect);
    void insert(const QString &text);
    // The available area of the screen the panel opens on.
    [[nodiscard]] std::optional<QRect> openingArea() const;
    void resizeFor(const PanelState &state);
    void userChangedFrame(const QRect &frame);
    void onFrame(double timestamp);
    void stepResize(double timestamp);
    void finishExit();
    // Takes the panel off the screen now; returns the completions its closing still owed.
    std::vector<Completion> closeNow();
    [[nodiscard]] bool isProgrammaticPanelMove() const;
    [[nodiscard]] bool reduceMotion() const;
    [[nodiscard]] double now() const;

    Services m_services;
    PanelSizeMemory m_sizes;
    FrameTicker m_ticker;
    std::unique_ptr<OpenPanel> m_panel;
    std::optional<platform::ApplicationWindow> m_lastTarget;
    quint64 m_openings = 0;
};

} // namespace quillmere::panel
