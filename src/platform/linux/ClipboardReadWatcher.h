#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

struct xcb_connection_t;

namespace quillmere::platform {

// Sees another client ask the X server for the data of the clipboard this process owns (the
// owner is sent each such request). Listing the formats, asking for the time of the copy or only
// reading the clipboard managers' marker is not reading the data.
class ClipboardReadWatcher final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit ClipboardReadWatcher(xcb_connection_t *connection);
    ~ClipboardReadWatcher() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    // Emitted before Qt answers the request.
    void dataRequested();

private:
    std::uint32_t m_clipboardAtom;
    std::uint32_t m_targetsAtom;
    std::uint32_t m_timestampAtom;
    std::uint32_t m_transientMarkerAtom;
};

} // namespace quillmere::platform
