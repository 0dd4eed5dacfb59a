#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace quillmere::platform {

// One representation of what the clipboard holds.
struct ClipboardFormat {
    QString mimeType;
    QByteArray data;

    friend bool operator==(const ClipboardFormat &, const ClipboardFormat &) = default;
};

// Everything the clipboard holds, one entry per format; empty when it holds nothing.
using ClipboardContents = QList<ClipboardFormat>;

// The marker clipboard managers honour to keep an entry out of their history.
inline constexpr char transientMimeType[] = "x-kde-passwordManagerHint";
inline constexpr char transientMarker[] = "secret";

[[nodiscard]] inline ClipboardFormat plainTextFormat(const QString &text)
{
    return {QStringLiteral("text/plain"), text.toUtf8()};
}

// The desktop's general clipboard.
class Clipboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The plain text it holds; none when it holds no text.
    [[nodiscard]] virtual std::optional<QString> string() const = 0;
    // Every real format it holds (not the protocol's bookkeeping targets).
    [[nodiscard]] virtual ClipboardContents contents() const = 0;
    // The text the user last highlighted anywhere, where the desktop keeps it apart from the
    // clipboard (the X11 primary selection); none when nobody holds it or it holds no text.
    [[nodiscard]] virtual std::optional<QString> primarySelection() const = 0;
    // Moves on every change of the clipboard, whoever made it.
    [[nodiscard]] virtual quint64 changeCount() const = 0;
    // This process wrote what the clipboard holds now and is the one serving it.
    [[nodiscard]] virtual bool ownsContents() const = 0;
    // The desktop keeps what the clipboard holds after the process that wrote it ends (a clipboard
    // manager takes it over as the application object goes); when not, it ends with that process.
    [[nodiscard]] virtual bool keepsContentsAfterOwnerEnds() const = 0;

    // Replaces everything the clipboard holds (nothing: it holds nothing, but is still ours).
    virtual void writeContents(const ClipboardContents &contents) = 0;

    void clear() { writeContents({}); }
    // Text the user asked to copy.
    void writeString(const QString &text) { writeContents({plainTextFormat(text)}); }
    // Text that is only passing through (a result on its way into an application): marked so that
    // clipboard managers keep it out of their history.
    void writeTransientString(const QString &text)
    {
        writeContents({plainTextFormat(text), {QString::fromLatin1(transientMimeType), QByteArray(transientMarker)}});
    }

Q_SIGNALS:
    // The change count moved.
    void changed();
    // Another application read what this process last wrote (where the desktop lets us see that).
    void contentRead();
};

} // namespace quillmere::platform
