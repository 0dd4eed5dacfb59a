#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace quillmere::testing::desktop {

// Another X client, on a connection of its own, that grabs keys on the root window the way a
// desktop's shortcut daemon does.
class OtherXClient {
public:
    OtherXClient();
    ~OtherXClient();
    OtherXClient(const OtherXClient &) = delete;
    OtherXClient &operator=(const OtherXClient &) = delete;

    // Grabs the key that types the symbol in the current layout, with exactly these modifiers;
    // false when the server refuses (someone else holds it).
    bool grab(std::uint32_t keysym, std::uint16_t modifiers);
    void ungrabAll();

private:
    xcb_connection_t *m_connection;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> m_grabs;
};

} // namespace quillmere::testing::desktop
