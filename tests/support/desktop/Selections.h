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
