/*
 * Lends the pasteboard and gives it back. swapPasteboard saves the contents and writes the text as
 * transient. scheduleRestore arms an earliest timer and a limit timer; here both of them end in
 * restore. restore puts the saved contents back only when the change count is still the one taken
 * at scheduling. restoreFinished is emitted whether or not anything was written.
 */
#include "PasteboardSwap.h"

#include <algorithm>

namespace quillmere::panel {

PasteboardSwap::PasteboardSwap(platform::Pasteboard &pasteboard, platform::Clock &clock, QObject *parent)
    : QObject(parent), m_pasteboard(pasteboard), m_clock(clock)
{
    // A read before earliest only sets the flag; the earliest timer acts on it.
    connect(&m_pasteboard, &platform::Pasteboard::contentRead, this, [this] {
        m_readSinceSwap = true;
        if (m_pending && m_pending->earliestPassed)
            restore();
    });
}

platform::PasteboardContents PasteboardSwap::swapPasteboard(const QString &text)
{
    platform::PasteboardContents saved = m_pasteboard.contents();
    m_pasteboard.writeTransientString(text);
    recordOwnChange();
    m_readSinceSwap = false;
    return saved;
}

void PasteboardSwap::scheduleRestore(platform::PasteboardContents saved, std::chrono::milliseconds delay,
                                     Reading reading)
{
    cancelPendingRestore();
    // The count is taken after the swap, as the pasteboard's value while it still holds our text.
    m_pending = PendingRestore{std::move(saved), m_pasteboard.changeCount(), false, {}, {}};
    m_pending->earliest = m_clock.runAfter(delay, this, [this, reading] {
        m_pending->earliestPassed = true;
        // Slow applications read the clipboard late; giving it back first would paste the old contents.
        if (m_readSinceSwap || reading == Reading::noReadExpected)
            restore();
    });
    // When the limit passes without a read, the saved contents still come back.
    m_pending->limit = m_clock.runAfter(std::max(delay, restoreLimit), this, [this] { restore(); });
}

void PasteboardSwap::flushPendingRestore()
{
    // Runs the restore at once, whatever the delay or read state.
    if (m_pending)
        restore();
}

void PasteboardSwap::cancelPendingRestore()
{
    if (!m_pending)
        return;
    m_pending->earliest.cancel();
    m_pending->limit.cancel();
    m_pending.reset();
}

void PasteboardSwap::restore()
{
    // Both values are copied out before cancelPendingRestore resets m_pending.
    const platform::PasteboardContents saved = std::move(m_pending->saved);
    const quint64 ourChangeCount = m_pending->ourChangeCount;
    cancelPendingRestore();
    // Someone copied something since: that is the user's clipboard now.
    if (m_pasteboard.changeCount() == ourChangeCount)
        putBack(saved);
    // Emitted also when the put-back was skipped because the count had moved.
    Q_EMIT restoreFinished();
}

void PasteboardSwap::putBack(const platform::PasteboardContents &saved)
{
    m_pasteboard.writeContents(saved);
    recordOwnChange();
}

void PasteboardSwap::recordOwnChange()
{
    // The count after our write is stored; beyond ownChangeCapacity the oldest is dropped.
    m_ownChanges.push_back(m_pasteboard.changeCount());
    while (m_ownChanges.size() > ownChangeCapacity)
        m_ownChanges.pop_front();
}

bool PasteboardSwap::isOwnChange(quint64 changeCount) const
{
    return std::find(m_ownChanges.begin(), m_ownChanges.end(), changeCount) != m_ownChanges.end();
}

} // namespace quillmere::panel
