/*
 * Watches raw XCB events for SelectionRequest events on the CLIPBOARD selection. It ignores
 * requests for the format list, the timestamp and the transient marker. It emits dataRequested
 * only while Qt reports that this process owns the clipboard. The filter is installed for the
 * object's whole lifetime. It never consumes an event, so Qt still answers each request
 * afterwards.
 */
#include "ClipboardReadWatcher.h"

#include "XcbSupport.h"
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace quillmere::platform {

ClipboardReadWatcher::ClipboardReadWatcher(xcb_connection_t *connection)
{
    // The names are interned together, and the four atoms below are taken by their position in
    // this list.
    const std::vector<xcb_atom_t> atoms =
        xcb::internAtoms(connection, {"CLIPBOARD", "TARGETS", "TIMESTAMP", transientMimeType});
    m_clipboardAtom = atoms.at(0);
    m_targetsAtom = atoms.at(1);
    m_timestampAtom = atoms.at(2);
    m_transientMarkerAtom = atoms.at(3);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ClipboardReadWatcher::~ClipboardReadWatcher()
{
    // The application object may already be gone when the watcher is destroyed, so the filter is
    // removed only if it still exists.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool ClipboardReadWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // Only XCB events carry selection requests; events from any other backend pass through
    // untouched.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit only says the event was sent by a client.
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
    if (request->selection != m_clipboardAtom || request->target == m_targetsAtom ||
        request->target == m_timestampAtom || request->target == m_transientMarkerAtom)
        return false;
    // A request only counts as reading this process's data while Qt still holds the clipboard.
    if (QGuiApplication::clipboard()->ownsClipboard())
        Q_EMIT dataRequested();
    // Returns false in every case, so Qt goes on to answer the requesting client.
    return false;
}

} // namespace quillmere::platform
