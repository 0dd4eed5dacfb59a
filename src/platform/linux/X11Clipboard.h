#pragma once

#include "platform/Clipboard.h"

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace quillmere::platform {

class ClipboardReadWatcher;

// The X11 CLIPBOARD selection through QClipboard. Its content lives as long as its owner: what
// this process writes is gone when the process ends, unless a clipboard manager takes it over
// then. Qt claims the clipboard with the time of the last X event it handled, so a write made
// before the notice of another client's change has been handled is refused by the server (Qt
// warns "Cannot set X11 selection owner").
class X11Clipboard final : public Clipboard {
    Q_OBJECT
public:
    explicit X11Clipboard(xcb_connection_t *connection, QObject *parent = nullptr);
    ~X11Clipboard() override;

    [[nodiscard]] std::optional<QString> string() const override;
    [[nodiscard]] ClipboardContents contents() const override;
    [[nodiscard]] std::optional<QString> primarySelection() const override;
    [[nodiscard]] quint64 changeCount() const override;
    [[nodiscard]] bool ownsContents() const override;
    // A client owns the freedesktop CLIPBOARD_MANAGER selection: Qt asks it to SAVE_TARGETS when
    // the QGuiApplication goes while this process owns the clipboard.
    [[nodiscard]] bool keepsContentsAfterOwnerEnds() const override;

    // Writing nothing takes the clipboard empty rather than giving it up: Qt reports a clipboard
    // given up twice, now and again when the server's notice of it comes back, which would count
    // as a second change made by someone else.
    void writeContents(const ClipboardContents &contents) override;

private:
    xcb_connection_t *m_connection;
    std::uint32_t m_managerAtom;
    std::unique_ptr<ClipboardReadWatcher> m_readWatcher;
    quint64 m_changeCount = 0;
};

} // namespace quillmere::platform
