#include "EwmhWindowManager.h"

#include "XcbSupport.h"

#include <QList>

#include <cstring>

namespace quillmere::platform {

namespace {
std::uint32_t firstCardinal(const QByteArray &value)
{
    if (value.size() < qsizetype(sizeof(std::uint32_t)))
        return 0;
    std::uint32_t first = 0;
    std::memcpy(&first, value.constData(), sizeof first);
    return first;
}

// WM_CLASS holds the instance name and then the class name, each ended by a NUL.
QString className(const QByteArray &wmClass)
{
    const QList<QByteArray> parts = wmClass.split('\0');
    return parts.size() > 1 ? QString::fromLocal8Bit(parts.at(1)) : QString();
}
} // namespace

EwmhWindowManager::EwmhWindowManager(xcb_connection_t *connection)
    : m_connection(connection), m_root(xcb::rootWindow(connection))
{
    const std::vector<xcb_atom_t> atoms = xcb::internAtoms(connection, {"_NET_ACTIVE_WINDOW", "_NET_WM_PID"});
    m_activeWindowAtom = atoms.at(0);
    m_processIdAtom = atoms.at(1);
}

std::optional<ApplicationWindow> EwmhWindowManager::activeWindow() const
{
    const xcb_window_t active = firstCardinal(xcb::property(m_connection, m_root, m_activeWindowAtom, XCB_ATOM_WINDOW));
    if (active == XCB_WINDOW_NONE)
        return std::nullopt;
    ApplicationWindow window;
    window.windowId = active;
    window.processId = firstCardinal(xcb::property(m_connection, active, m_processIdAtom, XCB_ATOM_CARDINAL));
    window.windowClass = className(xcb::property(m_connection, active, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING));
    window.frame = frameOf(active);
    return window;
}

QRect EwmhWindowManager::frameOf(std::uint32_t window) const
{
    const xcb::Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // Relative to the window manager's frame around it: the root's coordinates say where it is.
    const xcb::Owned<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

bool EwmhWindowManager::activate(const ApplicationWindow &window)
{
    if (window.windowId == 0)
        return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window.windowId);
    request.type = m_activeWindowAtom;
    // Source 2 is a pager acting for the user: window managers honour it without their
    // focus-stealing checks, which would refuse a request from a background process.
    request.data.data32[0] = 2;
    request.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t cookie = xcb_send_event_checked(
        m_connection, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&request));
    const xcb::Owned<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
    return !error;
}

bool EwmhWindowManager::holdsPrimarySelection(const ApplicationWindow &window) const
{
    const xcb::Owned<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, XCB_ATOM_PRIMARY), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE || window.windowId == 0)
        return false;
    // The server hands each client a range of ids: the bits outside the mask name the client, and
    // an application owns its selection through a window of its own connection.
    const std::uint32_t clientBits = ~xcb_get_setup(m_connection)->resource_id_mask;
    return (owner->owner & clientBits) == (static_cast<std::uint32_t>(window.windowId) & clientBits);
}

} // namespace quillmere::platform
