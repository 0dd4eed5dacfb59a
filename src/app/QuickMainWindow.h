#pragma once

#include "MainWindow.h"

#include <QRect>

#include <memory>
#include <optional>

class QQuickWindow;

namespace quillmere::platform {
class Preferences;
}

namespace quillmere::app {

class ViewEngine;

// The main window as a Qt Quick window from the Quillmere.App module, on the application's QML
// engine. Made on first show, 900 × 660 and centred, or where the user left it (the frame is kept
// under "QuillmereMain.frame"); closing and minimising only hide it. Ctrl+, asks for the settings
// and Ctrl+Q for quitting; Ctrl+W and Ctrl+D do nothing here (the global shortcuts are Super chords).
class QuickMainWindow final : public MainWindow {
    Q_OBJECT
public:
    static constexpr QLatin1StringView frameKey{"QuillmereMain.frame"};
    static constexpr QSize initialSize{900, 660};

    QuickMainWindow(ViewEngine &engine, platform::Preferences &preferences, QObject *parent = nullptr);
    ~QuickMainWindow() override;

    void show() override;
    [[nodiscard]] bool isVisible() const override;

    // The window once made, else null.
    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool create();
    void hide();
    void saveFrame();
    [[nodiscard]] std::optional<QRect> savedFrame() const;

    ViewEngine &m_engine;
    platform::Preferences &m_preferences;
    std::unique_ptr<QQuickWindow> m_window;
};

} // namespace quillmere::app
