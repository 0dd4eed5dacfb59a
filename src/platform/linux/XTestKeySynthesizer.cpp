#include "XTestKeySynthesizer.h"

#include "XcbSupport.h"

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <vector>

namespace quillmere::platform {

namespace {
std::vector<xcb_keysym_t> keysymsFor(KeyChord chord)
{
    switch (chord) {
    case KeyChord::copy:
        return {XK_Control_L, XK_c};
    case KeyChord::paste:
        return {XK_Control_L, XK_v};
    case KeyChord::terminalPaste:
        return {XK_Control_L, XK_Shift_L, XK_v};
    }
    return {};
}

// The keyboard's current keysym-to-keycode table (read anew each time: layouts change).
class KeySymbols {
public:
    explicit KeySymbols(xcb_connection_t *connection) : m_symbols(xcb_key_symbols_alloc(connection)) {}
    ~KeySymbols() { xcb_key_symbols_free(m_symbols); }
    KeySymbols(const KeySymbols &) = delete;
    KeySymbols &operator=(const KeySymbols &) = delete;

    // The first key that types the keysym; XCB_NO_SYMBOL when no key does.
    [[nodiscard]] xcb_keycode_t keycode(xcb_keysym_t keysym) const
    {
        const xcb::Owned<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(m_symbols, keysym));
        return codes ? codes.get()[0] : XCB_NO_SYMBOL;
    }

private:
    xcb_key_symbols_t *m_symbols;
};
} // namespace

XTestKeySynthesizer::XTestKeySynthesizer(xcb_connection_t *connection) : m_connection(connection)
{
}

bool XTestKeySynthesizer::modifiersHeld() const
{
    const xcb::Owned<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    const xcb::Owned<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
    if (!mapping || !keymap)
        return false;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // Shift, Control and Mod1…Mod5, row by row; the Lock row is a toggle's state, not a key held.
    for (int modifier = XCB_MAP_INDEX_SHIFT; modifier <= XCB_MAP_INDEX_5; ++modifier) {
        if (modifier == XCB_MAP_INDEX_LOCK)
            continue;
        for (int slot = 0; slot < perModifier; ++slot) {
            const xcb_keycode_t keycode = keycodes[modifier * perModifier + slot];
            if (keycode != 0 && (keymap->keys[keycode / 8] & (1 << (keycode % 8))))
                return true;
        }
    }
    return false;
}

bool XTestKeySynthesizer::post(KeyChord chord)
{
    if (!xcb::hasXTest(m_connection))
        return false;
    const KeySymbols symbols(m_connection);
    std::vector<xcb_keycode_t> keycodes;
    for (const xcb_keysym_t keysym : keysymsFor(chord)) {
        const xcb_keycode_t keycode = symbols.keycode(keysym);
        if (keycode == XCB_NO_SYMBOL)
            return false;
        keycodes.push_back(keycode);
    }
    for (const xcb_keycode_t keycode : keycodes)
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (auto keycode = keycodes.rbegin(); keycode != keycodes.rend(); ++keycode)
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    return xcb_flush(m_connection) > 0;
}

} // namespace quillmere::platform
