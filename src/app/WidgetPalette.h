#pragma once

#include <QObject>

namespace quillmere::style {
class Theme;
}

namespace quillmere::app {

// The application's palette in the Theme's colours, so that the widgets (the quit dialog, the
// tray's menu) and Qt Quick agree about light or dark, whether the user chose it or the desktop
// did. Set when made and again whenever the Theme's colours change.
class WidgetPalette final : public QObject {
    Q_OBJECT
public:
    explicit WidgetPalette(const style::Theme &theme, QObject *parent = nullptr);

private:
    void apply();

    const style::Theme &m_theme;
};

} // namespace quillmere::app
