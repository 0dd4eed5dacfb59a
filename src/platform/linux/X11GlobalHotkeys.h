#pragma once

#include "HotkeyRules.h"

#include "platform/GlobalHotkeys.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <map>
#include <vector>

struct xcb_connection_t;

namespace quillmere::platform {

// Global hotkeys as passive key grabs on the X root window, on the connection Qt opened. A chord
// is grabbed by its key symbol (whichever key types "w" in the current layout) once for every
// combination of the lock modifiers, and grabbed anew when the keyboard mapping changes (Qt asks
// for the keyboard extension's notices of that on its connection). The grabs are given back when
// this object goes.
class X11GlobalHotkeys final : public GlobalHotkeys, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11GlobalHotkeys(xcb_connection_t *connection, QObject *parent = nullptr);
    ~X11GlobalHotkeys() override;

    GrabResult grab(int id, const Hotkey &hotkey) override;
    void release(int id) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab {
        Hotkey hotkey;
        std::uint16_t modifiers = 0;
        std::vector<std::uint8_t> keycodes;
        std::vector<std::uint16_t> variants; // modifiers with each combination of the locks
    };

    GrabResult take(int id, const Hotkey &hotkey);
    void ungrab(const Grab &grab);
    void regrabAll();
    // The grab a key event with this keycode (and, for a press, this state) belongs to; 0 for none.
    [[nodiscard]] int grabFor(std::uint8_t keycode, std::optional<std::uint16_t> state) const;

    xcb_connection_t *m_connection;
    std::uint32_t m_root;
    std::uint8_t m_keyboardEventCode = 0; // the keyboard extension's events; 0 without it
    std::uint16_t m_lockMask = 0;
    std::map<int, Grab> m_grabs;
    hotkeys::PressTracker m_presses;
};

} // namespace quillmere::platform
