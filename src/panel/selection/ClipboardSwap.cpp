/*
 * Lends the clipboard and gives it back. swapClipboard saves the contents, writes the text as
 * transient and records the change as our own. scheduleRestore snapshots the change count and arms
 * two timers: earliest at delay, and limit at max(delay, restoreLimit). A read after earliest, or
 * earliest itself with a read already seen or none expected, leads to restore; the limit leads to
 * giveUpRestore. Both end through endPending, which reports takenOver when the count moved and
 * calls finished once.
 */
#include "ClipboardSwap.h"

#include <algorithm>

namespace quillmere::panel {

ClipboardSwap::ClipboardSwap(platform::Clipboard &clipboard, platform::Clock &clock, QObject *parent)
    : QObject(parent), m_clipboard(clipboard), m_clock(clock)
{
    // A read before earliest only sets the flag; the earliest timer acts on it.
    connect(&m_clipboard, &platform::Clipboard::contentRead, this, [this] {
        m_readSinceSwap = true;
        if (m_pending && m_pending->earliestPassed)
            restore();
    });
}

platform::ClipboardContents ClipboardSwap::swapClipboard(const QString &text)
{
    platform::ClipboardContents saved = m_clipboard.contents();
    m_clipboard.writeTransientString(text);
    recordOwnChange();
    m_swappedText = text;
    m_readSinceSwap = false;
    return saved;
}

void ClipboardSwap::leaveOnClipboard(const QString &text)
{
    m_clipboard.writeString(text);
    recordOwnChange();
}

void ClipboardSwap::scheduleRestore(platform::ClipboardContents saved, std::chrono::milliseconds delay, Reading reading,
                                    std::function<void(RestoreResult)> finished)
{
    cancelPendingRestore();
    // The count is taken after the swap, so it is the value while the clipboard still holds our
    // text.
    m_pending = PendingRestore{std::move(saved), m_clipboard.changeCount(), false, {}, {}, std::move(finished)};
    m_pending->earliest = m_clock.runAfter(delay, this, [this, reading] {
        m_pending->earliestPassed = true;
        // Slow applications read the clipboard late; giving it back first would paste the old contents.
        if (m_readSinceSwap || reading == Reading::noReadExpected)
            restore();
    });
    // With delay 200 ms the limit fires at 3000 ms; with delay 5000 ms it fires at 5000 ms.
    m_pending->limit = m_clock.runAfter(std::max(delay, restoreLimit), this, [this] { giveUpRestore(); });
}

void ClipboardSwap::flushPendingRestore()
{
    // Runs the restore at once, whatever the delay or read state.
    if (m_pending)
        restore();
}

void ClipboardSwap::cancelPendingRestore()
{
    if (!m_pending)
        return;
    m_pending->earliest.cancel();
    m_pending->limit.cancel();
    m_pending.reset();
}

void ClipboardSwap::restore()
{
    // For example, if ourChangeCount is 41 and the user copies, the count is 42 and nothing is
    // written back.
    if (m_clipboard.changeCount() != m_pending->ourChangeCount) {
        endPending(RestoreResult::takenOver);
        return;
    }
    putBack(m_pending->saved);
    endPending(RestoreResult::restored);
}

void ClipboardSwap::giveUpRestore()
{
    if (m_clipboard.changeCount() != m_pending->ourChangeCount) {
        endPending(RestoreResult::takenOver);
        return;
    }
    // Without a read the paste did not happen: the text is the user's to paste now, no longer kept
    // out of clipboard histories, and giving the old clipboard back would lose it.
    leaveOnClipboard(m_swappedText);
    endPending(RestoreResult::notRead);
}

void ClipboardSwap::endPending(RestoreResult result)
{
    // finished is moved out before cancelPendingRestore resets m_pending, which would otherwise
    // destroy it; it is called afterwards, so it may schedule a new restore.
    const std::function<void(RestoreResult)> finished = std::move(m_pending->finished);
    cancelPendingRestore();
    if (finished)
        finished(result);
}

void ClipboardSwap::putBack(const platform::ClipboardContents &saved)
{
    m_clipboard.writeContents(saved);
    recordOwnChange();
}

void ClipboardSwap::recordOwnChange()
{
    // Records the count after our write, so isOwnChange later matches the change that write
    // caused.
    m_ownChanges.push_back(m_clipboard.changeCount());
    // Only the last ownChangeCapacity (8) counts are remembered; older ones drop out.
    while (m_ownChanges.size() > ownChangeCapacity)
        m_ownChanges.pop_front();
}

bool ClipboardSwap::isOwnChange(quint64 changeCount) const
{
    return std::find(m_ownChanges.begin(), m_ownChanges.end(), changeCount) != m_ownChanges.end();
}

} // namespace quillmere::panel
