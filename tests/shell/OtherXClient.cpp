/*
 * A second X connection that grabs keys on the root window as another program would, so a test can
 * see whether a chord is free or held by another client. grab turns a keysym into a keycode from
 * the current mapping, asks the server for the grab and records each one granted; ungrabAll gives
 * back every recorded grab, and the destructor calls it before disconnecting.
 */
#include "OtherXClient.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace quillmere::testing::desktop {

namespace {
xcb_window_t root(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}
} // namespace

OtherXClient::OtherXClient() : m_connection(xcb_connect(nullptr, nullptr))
{
}

OtherXClient::~OtherXClient()
{
    ungrabAll();
    xcb_disconnect(m_connection);
}

bool OtherXClient::grab(std::uint32_t keysym, std::uint16_t modifiers)
{
    // Read anew each time: the test may change the layout.
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
    // Only the first keycode bound to the keysym is grabbed; a keysym with none makes grab return
    // false.
    const xcb_keycode_t keycode = codes != nullptr ? codes[0] : XCB_NO_SYMBOL;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    if (keycode == XCB_NO_SYMBOL)
        return false;
    // The checked request waits for the server's answer, so an error, such as BadAccess when
    // another client holds the key, means refused.
    xcb_generic_error_t *error =
        xcb_request_check(m_connection, xcb_grab_key_checked(m_connection, 0, root(m_connection), modifiers, keycode,
                                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    const bool granted = error == nullptr;
    std::free(error);
    if (granted)
        m_grabs.emplace_back(keycode, modifiers);
    return granted;
}

void OtherXClient::ungrabAll()
{
    for (const auto &[keycode, modifiers] : m_grabs)
        xcb_ungrab_key(m_connection, keycode, root(m_connection), modifiers);
    m_grabs.clear();
    // Waiting for this reply makes sure the ungrab requests have reached the server before the
    // caller goes on.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

} // namespace quillmere::testing::desktop
