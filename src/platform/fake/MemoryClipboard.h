#pragma once

#include "platform/Clipboard.h"

namespace quillmere::platform {

// A clipboard in memory. Tests play the other applications: copyFromOutside() is another
// application's copy, and readFromOutside() a paste that reads what this process wrote.
class MemoryClipboard final : public Clipboard {
public:
    using Clipboard::Clipboard;

    [[nodiscard]] std::optional<QString> string() const override
    {
        for (const ClipboardFormat &format : m_contents) {
            if (format.mimeType == QLatin1String("text/plain"))
                return QString::fromUtf8(format.data);
        }
        return std::nullopt;
    }
    [[nodiscard]] ClipboardContents contents() const override { return m_contents; }
    [[nodiscard]] std::optional<QString> primarySelection() const override
    {
        ++primarySelectionReads;
        return primary;
    }
    [[nodiscard]] quint64 changeCount() const override { return m_changeCount; }
    [[nodiscard]] bool ownsContents() const override { return m_ownedHere; }
    [[nodiscard]] bool keepsContentsAfterOwnerEnds() const override { return managerRuns; }

    void writeContents(const ClipboardContents &contents) override { replace(contents, true); }

    void copyFromOutside(const ClipboardContents &contents) { replace(contents, false); }
    void copyTextFromOutside(const QString &text) { replace({plainTextFormat(text)}, false); }
    void readFromOutside() { Q_EMIT contentRead(); }

    // What another application highlighted last (none: nobody holds the primary selection).
    std::optional<QString> primary;
    mutable int primarySelectionReads = 0;
    // A clipboard manager runs on this desktop.
    bool managerRuns = false;

private:
    void replace(ClipboardContents contents, bool ownedHere)
    {
        m_contents = std::move(contents);
        m_ownedHere = ownedHere;
        ++m_changeCount;
        Q_EMIT changed();
    }

    ClipboardContents m_contents;
    quint64 m_changeCount = 0;
    bool m_ownedHere = false;
};

} // namespace quillmere::platform
