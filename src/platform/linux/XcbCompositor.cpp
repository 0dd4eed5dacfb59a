#include "XcbCompositor.h"

#include "XcbSupport.h"

#include <xcb/shape.h>

#include <QByteArray>

#include <cstdlib>

#include <vector>

namespace quillmere::platform {

namespace {

// The screen of the display this process was started on; Qt connects to the same one.
int displayScreen()
{
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    std::free(host);
    return screen;
}

} // namespace

XcbCompositor::XcbCompositor(xcb_connection_t *connection) : m_connection(connection)
{
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(displayScreen());
    m_selectionAtom = xcb::internAtoms(connection, {selection.constData()}).at(0);
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    m_hasShape = shape != nullptr && shape->present != 0;
}

bool XcbCompositor::isCompositing() const
{
    if (m_selectionAtom == XCB_ATOM_NONE)
        return false;
    const xcb::Owned<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selectionAtom), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

bool XcbCompositor::setInputRegion(quint64 windowId, const QList<QRect> &rectangles)
{
    if (!m_hasShape)
        return false;
    std::vector<xcb_rectangle_t> shape;
    shape.reserve(std::size_t(rectangles.size()));
    for (const QRect &rectangle : rectangles) {
        shape.push_back({static_cast<int16_t>(rectangle.x()), static_cast<int16_t>(rectangle.y()),
                         static_cast<uint16_t>(rectangle.width()), static_cast<uint16_t>(rectangle.height())});
    }
    xcb_shape_rectangles(m_connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         static_cast<xcb_window_t>(windowId), 0, 0, static_cast<uint32_t>(shape.size()), shape.data());
    xcb_flush(m_connection);
    return true;
}

} // namespace quillmere::platform
