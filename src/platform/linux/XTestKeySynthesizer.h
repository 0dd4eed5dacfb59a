#pragma once

#include "platform/KeySynthesizer.h"

struct xcb_connection_t;

namespace quillmere::platform {

// Key events made by the X server's XTEST extension: to the focused window they look typed.
class XTestKeySynthesizer final : public KeySynthesizer {
public:
    explicit XTestKeySynthesizer(xcb_connection_t *connection);

    [[nodiscard]] bool modifiersHeld() const override;
    bool post(KeyChord chord) override;

private:
    xcb_connection_t *m_connection;
};

} // namespace quillmere::platform
