#pragma once

// Small helpers over the X connection Qt opened; included by the X11 facilities' sources only.

#include <xcb/xcb.h>

#include <QByteArray>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

namespace quillmere::platform::xcb {

struct FreeDeleter {
    void operator()(void *pointer) const { std::free(pointer); }
};
// xcb hands out replies and errors that the caller frees.
template <typename T> using Owned = std::unique_ptr<T, FreeDeleter>;

// The atoms for the names, in order; XCB_ATOM_NONE for a name the server did not answer.
std::vector<xcb_atom_t> internAtoms(xcb_connection_t *connection, std::initializer_list<const char *> names);

// The first screen's root: X servers today run one screen, with the monitors as its outputs.
xcb_window_t rootWindow(xcb_connection_t *connection);

// The server takes synthetic input (the XTEST extension).
bool hasXTest(xcb_connection_t *connection);

// A window property's raw value; empty when the window does not have it (or is gone).
QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type);

} // namespace quillmere::platform::xcb
