#pragma once

#include <QObject>

namespace quillmere::app {

// The application's item in the desktop's system tray, with its menu.
class Tray : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Puts the item in the tray; false when the desktop has none.
    virtual bool show() = 0;

Q_SIGNALS:
    void openRequested();
    void quitRequested();
};

} // namespace quillmere::app
