#pragma once

#include <QObject>

namespace quillmere::app {

// The application's one ordinary window: made on first show, then only shown and hidden (closing
// or minimising it hides it), its frame kept in the preferences.
class MainWindow : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows the window in front and gives it the keyboard, making it the first time.
    virtual void show() = 0;
    [[nodiscard]] virtual bool isVisible() const = 0;

Q_SIGNALS:
    // Ctrl+, in the window.
    void settingsRequested();
    // Ctrl+Q in the window.
    void quitRequested();
};

} // namespace quillmere::app
