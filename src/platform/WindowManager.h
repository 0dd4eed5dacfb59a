#pragma once

#include <QRect>
#include <QString>

#include <optional>

namespace quillmere::platform {

// A top-level window of another application.
struct ApplicationWindow {
    quint64 windowId = 0;
    qint64 processId = 0; // 0 when the window does not say
    QString windowClass;  // the application's class name, as window managers match it
    QRect frame{};        // where it is on the desktop now; null when not known

    // The same window, wherever it is.
    friend bool operator==(const ApplicationWindow &a, const ApplicationWindow &b)
    {
        return a.windowId == b.windowId && a.processId == b.processId && a.windowClass == b.windowClass;
    }
};

// The desktop's window manager, as far as the panel needs it.
class WindowManager {
public:
    virtual ~WindowManager() = default;

    // The window that has the keyboard focus; none when the desktop does not say.
    [[nodiscard]] virtual std::optional<ApplicationWindow> activeWindow() const = 0;
    // Asks the window manager to raise and focus it; false when the request could not be sent.
    virtual bool activate(const ApplicationWindow &window) = 0;
    // The window's application holds the highlighted text (the X11 primary selection): what it
    // offers there is its own, not an earlier application's.
    [[nodiscard]] virtual bool holdsPrimarySelection(const ApplicationWindow &window) const = 0;
};

} // namespace quillmere::platform
