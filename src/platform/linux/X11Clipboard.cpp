#include "X11Clipboard.h"

#include "ClipboardReadWatcher.h"
#include "MimeDataText.h"
#include "XcbSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace quillmere::platform {

namespace {
QClipboard &clipboard()
{
    return *QGuiApplication::clipboard();
}

// Whether a format Qt lists for the clipboard carries content of its own. ICCCM targets are X
// atom names in capitals (TARGETS, MULTIPLE, TIMESTAMP, SAVE_TARGETS, DELETE, COMPOUND_TEXT…):
// the protocol's own, or legacy encodings of text that Qt lists as text/plain, and asking for
// some of them has side effects. Qt adds application/x-qt-image beside any image it can read.
bool isContentFormat(const QString &format)
{
    if (format == QLatin1StringView("application/x-qt-image"))
        return false;
    return !std::all_of(format.cbegin(), format.cend(),
                        [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'; });
}
} // namespace

X11Clipboard::X11Clipboard(xcb_connection_t *connection, QObject *parent)
    : Clipboard(parent), m_connection(connection),
      m_managerAtom(xcb::internAtoms(connection, {"CLIPBOARD_MANAGER"}).at(0)),
      m_readWatcher(std::make_unique<ClipboardReadWatcher>(connection))
{
    // Qt sends this at once for our own writes and, through XFixes, when another client takes
    // the clipboard or its owner goes away.
    connect(&clipboard(), &QClipboard::dataChanged, this, [this] {
        ++m_changeCount;
        Q_EMIT changed();
    });
    // Queued: a receiver that writes the clipboard at once would replace the data before Qt has
    // answered the request.
    connect(m_readWatcher.get(), &ClipboardReadWatcher::dataRequested, this, &Clipboard::contentRead,
            Qt::QueuedConnection);
}

X11Clipboard::~X11Clipboard() = default;

std::optional<QString> X11Clipboard::string() const
{
    return plainTextOf(clipboard().mimeData(QClipboard::Clipboard));
}

std::optional<QString> X11Clipboard::primarySelection() const
{
    return plainTextOf(clipboard().mimeData(QClipboard::Selection));
}

ClipboardContents X11Clipboard::contents() const
{
    ClipboardContents contents;
    const QMimeData *data = clipboard().mimeData(QClipboard::Clipboard);
    if (!data)
        return contents;
    for (const QString &format : data->formats()) {
        if (isContentFormat(format))
            contents.append({format, data->data(format)});
    }
    return contents;
}

quint64 X11Clipboard::changeCount() const
{
    return m_changeCount;
}

bool X11Clipboard::ownsContents() const
{
    return clipboard().ownsClipboard();
}

bool X11Clipboard::keepsContentsAfterOwnerEnds() const
{
    if (m_managerAtom == XCB_ATOM_NONE)
        return false;
    const xcb::Owned<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_managerAtom), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

void X11Clipboard::writeContents(const ClipboardContents &contents)
{
    auto *data = new QMimeData;
    for (const ClipboardFormat &format : contents)
        data->setData(format.mimeType, format.data);
    clipboard().setMimeData(data, QClipboard::Clipboard);
}

} // namespace quillmere::platform
