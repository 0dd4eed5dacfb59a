#pragma once

// The X selections as another application sees them, through xclip.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere::testing::desktop {

enum class Selection { clipboard, primary };

// A small PNG image, for a clipboard that holds no text.
QByteArray pngImage();

// The selection's content in one format; none when nobody holds it or the holder refuses it.
std::optional<QByteArray> readSelection(Selection selection, const QString &format);
// The formats the holder offers (TARGETS), the protocol's own ones included.
QStringList selectionTargets(Selection selection);

// Some client owns the X selection of that name (CLIPBOARD_MANAGER, _NET_SYSTEM_TRAY_S0…).
bool selectionHasOwner(const QByteArray &name);

// The desktop's clipboard manager: Xfce's settings daemon (xfsettingsd) owns CLIPBOARD_MANAGER and,
// asked to SAVE_TARGETS by a clipboard owner that ends, keeps the clipboard in every format it
// offered. Started by the test, and ended when this object goes away; what it sets for the whole
// desktop (X resources, the key repeat) is put back then, for the tests that follow.
class ClipboardManager {
public:
    ClipboardManager();
    ~ClipboardManager();
    ClipboardManager(const ClipboardManager &) = delete;
    ClipboardManager &operator=(const ClipboardManager &) = delete;

    // It runs and owns the CLIPBOARD_MANAGER selection.
    [[nodiscard]] bool isRunning() const;

private:
    QProcess m_daemon;
    bool m_tookSelection = false;
    QByteArray m_resources;
    QStringList m_keyRepeat; // delay and rate, as `xset r rate` takes them
};

// Another application holding the selection with content in one format: xclip, serving until
// this object goes away or another client takes the selection.
class SelectionOffer {
public:
    // The format is the X target; UTF8_STRING is plain text as most applications offer it.
    SelectionOffer(Selection selection, const QString &format, const QByteArray &content);
    ~SelectionOffer();
    SelectionOffer(const SelectionOffer &) = delete;
    SelectionOffer &operator=(const SelectionOffer &) = delete;

    // It holds the selection (it took it, and nobody took it away since).
    [[nodiscard]] bool isServing() const;

private:
    QProcess m_xclip;
    bool m_tookSelection = false;
};

} // namespace quillmere::testing::desktop
