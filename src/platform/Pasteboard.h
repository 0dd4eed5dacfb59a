#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace quillmere::platform {

// One representation of what the clipboard holds.
struct PasteboardFormat {
    QString mimeType;
    QByteArray data;

    friend bool operator==(const PasteboardFormat &, const PasteboardFormat &) = default;
};

// Everything the clipboard holds, one entry per format; empty when it holds nothing.
using PasteboardContents = QList<PasteboardFormat>;

// The desktop's general clipboard.
class Pasteboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The plain text it holds; none when it holds no text.
    [[nodiscard]] virtual std::optional<QString> string() const = 0;
    // Every real format it holds (not the protocol's bookkeeping targets).
    [[nodiscard]] virtual PasteboardContents contents() const = 0;
    // Moves on every change of the clipboard, whoever made it.
    [[nodiscard]] virtual quint64 changeCount() const = 0;

    virtual void clear() = 0;
    // Text the user asked to copy.
    virtual void writeString(const QString &text) = 0;
    // Text that is only passing through (a result on its way into an application): marked so that
    // clipboard managers keep it out of their history.
    virtual void writeTransientString(const QString &text) = 0;
    virtual void writeContents(const PasteboardContents &contents) = 0;

Q_SIGNALS:
    // The change count moved.
    void changed();
    // Another application read what this process last wrote (where the desktop lets us see that).
    void contentRead();
};

// The marker clipboard managers honour to keep an entry out of their history.
inline constexpr char transientMimeType[] = "x-kde-passwordManagerHint";
inline constexpr char transientMarker[] = "secret";

} // namespace quillmere::platform
