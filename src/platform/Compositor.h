#pragma once

#include <QList>
#include <QRect>

namespace quillmere::platform {

// The desktop's compositing manager, which draws windows with their transparency. Without one the
// transparent pixels of a window show black, so a window with rounded corners or a shadow of its
// own must be shaped instead.
class Compositor {
public:
    virtual ~Compositor() = default;

    // A compositing manager draws the desktop now.
    [[nodiscard]] virtual bool isCompositing() const = 0;
    // Lets the pointer reach the windows below outside the rectangles (in the window's own
    // coordinates), as it should through a shadow the window draws; false when the desktop
    // cannot shape input.
    virtual bool setInputRegion(quint64 windowId, const QList<QRect> &rectangles) = 0;
};

} // namespace quillmere::platform
