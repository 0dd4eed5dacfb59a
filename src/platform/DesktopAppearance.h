#pragma once

#include <QObject>

namespace quillmere::platform {

// The colour scheme the user chose for the desktop.
enum class ColorScheme { noPreference, dark, light };

// How the user set up the desktop's looks: the colour scheme and the accessibility wishes for less
// motion and less transparency. Values may arrive after construction (the desktop answers
// asynchronously); every change, whenever it comes, is announced by changed().
class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual ColorScheme colorScheme() const = 0;
    [[nodiscard]] virtual bool reduceMotion() const = 0;
    // False where the desktop has no such setting.
    [[nodiscard]] virtual bool reduceTransparency() const = 0;
    // The user asked for stronger contrast; false where the desktop has no such setting.
    [[nodiscard]] virtual bool increaseContrast() const = 0;

Q_SIGNALS:
    void changed();
};

} // namespace quillmere::platform
