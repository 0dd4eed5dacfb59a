#include "X11GlobalHotkeys.h"

#include "XcbSupport.h"

#include "platform/PlatformLogging.h"

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>

#include <array>
#include <initializer_list>
#include <optional>

namespace quillmere::platform {

namespace {

// The keyboard extension's notices of a new keyboard map (its header is not C++: it has a field
// named "explicit"). All its events share one event code; the second byte tells them apart.
constexpr std::uint8_t kNewKeyboardNotify = 0;
constexpr std::uint8_t kMapNotify = 1;

std::uint8_t keyboardExtensionEventCode(xcb_connection_t *connection)
{
    constexpr char name[] = "XKEYBOARD";
    const xcb::Owned<xcb_query_extension_reply_t> reply(
        xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof(name) - 1, name), nullptr));
    return reply != nullptr && reply->present != 0 ? reply->first_event : 0;
}

// The keyboard as the server maps it now: the keys that type a symbol, and the modifier a key is on.
class Keyboard {
public:
    explicit Keyboard(xcb_connection_t *connection)
        : m_symbols(xcb_key_symbols_alloc(connection), &xcb_key_symbols_free),
          m_modifiers(xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr))
    {
    }

    [[nodiscard]] std::vector<std::uint8_t> keycodes(xcb_keysym_t symbol) const
    {
        std::vector<std::uint8_t> found;
        const xcb::Owned<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(m_symbols.get(), symbol));
        for (const xcb_keycode_t *code = codes.get(); code != nullptr && *code != XCB_NO_SYMBOL; ++code)
            found.push_back(*code);
        return found;
    }

    // The modifier mask a key typing one of the symbols is on; 0 when none is.
    [[nodiscard]] std::uint16_t modifierOf(std::initializer_list<xcb_keysym_t> symbols) const
    {
        if (!m_modifiers)
            return 0;
        const xcb_keycode_t *table = xcb_get_modifier_mapping_keycodes(m_modifiers.get());
        const int perModifier = m_modifiers->keycodes_per_modifier;
        for (const xcb_keysym_t symbol : symbols) {
            for (const std::uint8_t keycode : keycodes(symbol)) {
                for (int modifier = 0; modifier < 8; ++modifier) {
                    for (int slot = 0; slot < perModifier; ++slot) {
                        if (table[modifier * perModifier + slot] == keycode)
                            return std::uint16_t(1U << modifier);
                    }
                }
            }
        }
        return 0;
    }

private:
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> m_symbols;
    xcb::Owned<xcb_get_modifier_mapping_reply_t> m_modifiers;
};

// The X key symbol of the keys a shortcut can name: Latin-1 symbols are their (lower-case)
// characters, and the function keys run on from F1.
std::optional<xcb_keysym_t> keysymFor(Qt::Key key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return xcb_keysym_t(XK_F1 + (key - Qt::Key_F1));
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return xcb_keysym_t(QChar::toLower(char32_t(key)));
    return std::nullopt;
}

std::uint16_t modifierMask(Qt::KeyboardModifiers modifiers, const Keyboard &keyboard)
{
    std::uint16_t mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier))
        mask |= XCB_MOD_MASK_CONTROL;
    // Where the keyboard does not say, the usual places: Alt on Mod1, Super on Mod4.
    if (modifiers.testFlag(Qt::AltModifier)) {
        const std::uint16_t alt = keyboard.modifierOf({XK_Alt_L, XK_Alt_R});
        mask |= alt != 0 ? alt : std::uint16_t(XCB_MOD_MASK_1);
    }
    if (modifiers.testFlag(Qt::MetaModifier)) {
        const std::uint16_t super = keyboard.modifierOf({XK_Super_L, XK_Super_R});
        mask |= super != 0 ? super : std::uint16_t(XCB_MOD_MASK_4);
    }
    return mask;
}

// Returns once the server has carried out every request sent before: a grab given back is free
// for other clients then.
void roundTrip(xcb_connection_t *connection)
{
    const xcb::Owned<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

X11GlobalHotkeys::X11GlobalHotkeys(xcb_connection_t *connection, QObject *parent)
    : GlobalHotkeys(parent), m_connection(connection), m_root(xcb::rootWindow(connection))
{
    m_keyboardEventCode = keyboardExtensionEventCode(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11GlobalHotkeys::~X11GlobalHotkeys()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
    for (const auto &[id, grab] : m_grabs)
        ungrab(grab);
    roundTrip(m_connection);
}

GlobalHotkeys::GrabResult X11GlobalHotkeys::grab(int id, const Hotkey &hotkey)
{
    release(id);
    return take(id, hotkey);
}

void X11GlobalHotkeys::release(int id)
{
    const auto found = m_grabs.find(id);
    if (found == m_grabs.end())
        return;
    ungrab(found->second);
    roundTrip(m_connection);
    m_grabs.erase(found);
    m_presses.forget(id);
}

GlobalHotkeys::GrabResult X11GlobalHotkeys::take(int id, const Hotkey &hotkey)
{
    const Keyboard keyboard(m_connection);
    const std::optional<xcb_keysym_t> symbol = keysymFor(hotkey.key);
    Grab grab{hotkey,
              modifierMask(hotkey.modifiers, keyboard),
              symbol ? keyboard.keycodes(*symbol) : std::vector<std::uint8_t>(),
              {}};
    if (grab.keycodes.empty())
        return GrabResult::noKey;
    const std::array<std::uint16_t, 3> locks = {std::uint16_t(XCB_MOD_MASK_LOCK), keyboard.modifierOf({XK_Num_Lock}),
                                                keyboard.modifierOf({XK_Scroll_Lock})};
    m_lockMask = locks[0] | locks[1] | locks[2];
    grab.variants = hotkeys::lockVariants(grab.modifiers, locks);

    // All requests first, then the answers: one round trip for the lot.
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint8_t keycode : grab.keycodes) {
        for (const std::uint16_t modifiers : grab.variants)
            cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
    }
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        const xcb::Owned<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
        if (error && error->error_code != XCB_ACCESS)
            qCWarning(lcPlatform) << "The X server refused a key grab with error" << error->error_code;
        refused = refused || error;
    }
    if (refused) {
        // Half a chord would work only with some lock keys on: give back what was granted.
        ungrab(grab);
        xcb_flush(m_connection);
        return GrabResult::taken;
    }
    m_grabs[id] = std::move(grab);
    return GrabResult::grabbed;
}

void X11GlobalHotkeys::ungrab(const Grab &grab)
{
    for (const std::uint8_t keycode : grab.keycodes) {
        for (const std::uint16_t modifiers : grab.variants)
            xcb_ungrab_key(m_connection, keycode, m_root, modifiers);
    }
}

void X11GlobalHotkeys::regrabAll()
{
    std::map<int, Grab> previous;
    previous.swap(m_grabs);
    for (const auto &[id, grab] : previous) {
        ungrab(grab);
        m_presses.forget(id);
    }
    for (const auto &[id, grab] : previous) {
        if (take(id, grab.hotkey) != GrabResult::grabbed)
            qCWarning(lcPlatform) << "After the keyboard mapping changed, a global shortcut could not be taken again";
    }
    xcb_flush(m_connection);
}

int X11GlobalHotkeys::grabFor(std::uint8_t keycode, std::optional<std::uint16_t> state) const
{
    for (const auto &[id, grab] : m_grabs) {
        if (std::find(grab.keycodes.begin(), grab.keycodes.end(), keycode) == grab.keycodes.end())
            continue;
        if (!state || hotkeys::chordModifiers(*state, m_lockMask) == grab.modifiers)
            return id;
    }
    return 0;
}

bool X11GlobalHotkeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr * /*result*/)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    constexpr std::uint8_t sentBySendEvent = 0x80;
    const std::uint8_t type = event->response_type & ~sentBySendEvent;
    if (m_keyboardEventCode != 0 && type == m_keyboardEventCode) {
        const std::uint8_t kind = event->pad0;
        if ((kind == kNewKeyboardNotify || kind == kMapNotify) && !m_grabs.empty())
            regrabAll();
        return false;
    }
    // A chord reaches the root through its grab; while one of our windows holds the whole keyboard
    // (the panel opening) it reaches that window instead, and is still the shortcut.
    switch (type) {
    case XCB_KEY_PRESS: {
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        const int id = grabFor(key->detail, key->state);
        if (id == 0)
            return false;
        if (m_presses.press(id, key->time))
            Q_EMIT pressed(id);
        return true;
    }
    case XCB_KEY_RELEASE: {
        const auto *key = reinterpret_cast<const xcb_key_release_event_t *>(event);
        const int id = grabFor(key->detail, std::nullopt);
        if (id == 0)
            return false;
        m_presses.release(id, key->time);
        return true;
    }
    case XCB_MAPPING_NOTIFY: { // servers without the keyboard extension
        const auto *mapping = reinterpret_cast<const xcb_mapping_notify_event_t *>(event);
        if (mapping->request != XCB_MAPPING_POINTER && !m_grabs.empty())
            regrabAll();
        return false;
    }
    default:
        return false;
    }
}

} // namespace quillmere::platform
