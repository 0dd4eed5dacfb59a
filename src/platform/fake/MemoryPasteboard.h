#pragma once

#include "platform/Pasteboard.h"

namespace quillmere::platform {

// A clipboard in memory. Tests play the other applications: copyFromOutside() is another
// application's copy, and readFromOutside() a paste that reads what this process wrote.
class MemoryPasteboard final : public Pasteboard {
public:
    using Pasteboard::Pasteboard;

    [[nodiscard]] std::optional<QString> string() const override
    {
        for (const PasteboardFormat &format : m_contents) {
            if (format.mimeType == QLatin1String("text/plain"))
                return QString::fromUtf8(format.data);
        }
        return std::nullopt;
    }
    [[nodiscard]] PasteboardContents contents() const override { return m_contents; }
    [[nodiscard]] quint64 changeCount() const override { return m_changeCount; }

    void writeContents(const PasteboardContents &contents) override { replace(contents); }

    void copyFromOutside(const PasteboardContents &contents) { replace(contents); }
    void copyTextFromOutside(const QString &text) { replace({plainTextFormat(text)}); }
    void readFromOutside() { Q_EMIT contentRead(); }

private:
    void replace(PasteboardContents contents)
    {
        m_contents = std::move(contents);
        ++m_changeCount;
        Q_EMIT changed();
    }

    PasteboardContents m_contents;
    quint64 m_changeCount = 0;
};

} // namespace quillmere::platform
