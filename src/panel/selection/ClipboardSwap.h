#pragma once

#include "platform/Clipboard.h"
#include "platform/Clock.h"

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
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
    // Puts text on the clipboard as the user's own copy, for the user to paste.
    void leaveOnClipboard(const QString &text);

    enum class Reading { awaitRead, noReadExpected };
    enum class RestoreResult {
        restored,
        takenOver, // someone else changed the clipboard meanwhile: that is the user's clipboard now
        notRead,   // nobody read the swapped text within restoreLimit: it stays, as the user's copy
    };
    // Gives `saved` back no sooner than `delay` from now and, after a paste, not before an
    // application has read what we put there. When nobody has read it restoreLimit from now, the
    // paste did not happen: the text stays for the user to paste and `saved` is dropped. Replaces
    // any pending restore. finished gets the result when the restore ends, flushed or not, and is
    // dropped with a cancelled one.
    void scheduleRestore(platform::ClipboardContents saved, std::chrono::milliseconds delay,
                         Reading reading = Reading::awaitRead, std::function<void(RestoreResult)> finished = {});
    // Runs a pending restore now.
    void flushPendingRestore();
    // Drops a pending restore without running it.
    void cancelPendingRestore();
    [[nodiscard]] bool hasPendingRestore() const { return m_pending.has_value(); }

    // Writes `saved` back unconditionally (empty: clears) and records the change as ours.
    void putBack(const platform::ClipboardContents &saved);

    // An application read the text of the last swap.
    [[nodiscard]] bool readSinceSwap() const { return m_readSinceSwap; }

    void recordOwnChange();
    [[nodiscard]] bool isOwnChange(quint64 changeCount) const;

    [[nodiscard]] platform::Clipboard &clipboard() const { return m_clipboard; }

    static constexpr std::size_t ownChangeCapacity = 8;
    // How long a restore waits for the target to read the result before giving up on seeing it.
    static constexpr std::chrono::milliseconds restoreLimit{3000};

private:
    struct PendingRestore {
        platform::ClipboardContents saved;
        quint64 ourChangeCount = 0; // what the clipboard's count is while it still holds our text
        bool earliestPassed = false;
        platform::TaskHandle earliest;
        platform::TaskHandle limit;
        std::function<void(RestoreResult)> finished;
    };

    // Ends the pending restore: puts `saved` back unless the clipboard changed since.
    void restore();
    // Ends the pending restore with the text left for the user, unless the clipboard changed since.
    void giveUpRestore();
    void endPending(RestoreResult result);

    platform::Clipboard &m_clipboard;
    platform::Clock &m_clock;
    std::deque<quint64> m_ownChanges;
    std::optional<PendingRestore> m_pending;
    QString m_swappedText;
    bool m_readSinceSwap = false;
};

} // namespace quillmere::panel
