#pragma once

#include "platform/Compositor.h"

#include <cstdint>

struct xcb_connection_t;

namespace quillmere::platform {

// The compositing manager of an X11 screen: the owner of its _NET_WM_CM_S<screen> selection. The
// input region is the window's input shape (the SHAPE extension).
class XcbCompositor final : public Compositor {
public:
    explicit XcbCompositor(xcb_connection_t *connection);

    [[nodiscard]] bool isCompositing() const override;
    bool setInputRegion(quint64 windowId, const QList<QRect> &rectangles) override;

private:
    xcb_connection_t *m_connection;
    std::uint32_t m_selectionAtom;
    bool m_hasShape;
};

} // namespace quillmere::platform
