#pragma once

#include "platform/Clipboard.h"
#include "platform/Clock.h"

#include <QObject>

#include <chrono>
#include <deque>
#include <optional>

namespace quillmere::panel {

// Lends the user's clipboard to the system and gives it back: the result goes in, the user's
// contents (every format) come back once the target application has pasted. One per process,
// shared by the panel and dictation.
class ClipboardSwap : public QObject {
    Q_OBJECT
public:
    ClipboardSwap(platform::Clipboard &clipboard, platform::Clock &clock, QObject *parent = nullptr);

    // Puts text on the clipboard (kept out of clipboard histories); returns what it replaced.
    platform::ClipboardContents swapClipboard(const QString &text);

    enum class Reading { awaitRead, noReadExpected };
    // Gives `saved` back no sooner than `delay` from now and, after a paste, not before an
    // application has read what we put there, or at the latest restoreLimit from now. Replaces any
    // pending restore.
    void scheduleRestore(platform::ClipboardContents saved, std::chrono::milliseconds delay,
                         Reading reading = Reading::awaitRead);
    // Runs a pending restore now.
    void flushPendingRestore();
    // Drops a pending restore without running it.
    void cancelPendingRestore();
    [[nodiscard]] bool hasPendingRestore() const { return m_pending.has_value(); }

    // Writes `saved` back unconditionally (empty: clears) and records the change as ours.
    void putBack(const platform::ClipboardContents &saved);

    void recordOwnChange();
    [[nodiscard]] bool isOwnChange(quint64 changeCount) const;

    [[nodiscard]] platform::Clipboard &clipboard() const { return m_clipboard; }

    static constexpr std::size_t ownChangeCapacity = 8;
    // How long a restore waits for the target to read the result before giving up on seeing it.
    static constexpr std::chrono::milliseconds restoreLimit{3000};

Q_SIGNALS:
    // A scheduled restore ran, or found the clipboard changed by someone else and left it alone.
    void restoreFinished();

private:
    struct PendingRestore {
        platform::ClipboardContents saved;
        quint64 ourChangeCount = 0; // what the clipboard's count is while it still holds our text
        bool earliestPassed = false;
        platform::TaskHandle earliest;
        platform::TaskHandle limit;
    };

    void restore();

    platform::Clipboard &m_clipboard;
    platform::Clock &m_clock;
    std::deque<quint64> m_ownChanges;
    std::optional<PendingRestore> m_pending;
    bool m_readSinceSwap = false;
};

} // namespace quillmere::panel
