#pragma once

#include <QQmlEngine>

namespace quillmere::style {
class Theme;
}

namespace quillmere::app {

// The one QML engine of every window of the application (the main window, the floating panel):
// the Theme is its singleton and the modules compiled into the application are found from the
// moment it exists, so no window can compile QML without them. Texts are looked up through the
// translation main() installs before any engine exists. The theme must outlive the engine.
class ViewEngine final : public QQmlEngine {
    Q_OBJECT
public:
    explicit ViewEngine(style::Theme &theme, QObject *parent = nullptr);
};

} // namespace quillmere::app
