#include "SelectionCapture.h"

#include "KeyChordChoice.h"
#include "text/Graphemes.h"

#include <QPointer>

namespace quillmere::panel {

namespace {

QString cutToCaptureLimit(const QString &text)
{
    return text::leftGraphemes(text, SelectionCapture::captureLimit);
}

} // namespace

SelectionCapture::SelectionCapture(platform::Accessibility &accessibility, ClipboardSwap &swap, ChordSender &chords,
                                   platform::Clock &clock, QObject *parent)
    : QObject(parent), m_accessibility(accessibility), m_swap(swap), m_chords(chords), m_clock(clock)
{
}

std::optional<CapturedText> SelectionCapture::readSelectedText(Readers readers)
{
    std::optional<QString> focused;
    if (readers.testFlag(accessibilityReader)) {
        focused = m_accessibility.focusedSelectedText();
        if (focused && !focused->isEmpty())
            return CapturedText{cutToCaptureLimit(*focused), CaptureSource::accessibility};
    }
    // An element that says nothing is selected is believed: the highlight may be another window's.
    if (!focused && readers.testFlag(highlightReader)) {
        const std::optional<QString> highlighted = m_swap.clipboard().primarySelection();
        if (highlighted && !highlighted->isEmpty())
            return CapturedText{cutToCaptureLimit(*highlighted), CaptureSource::highlight};
    }
    return std::nullopt;
}

void SelectionCapture::copySelection(const std::optional<platform::ApplicationWindow> &target, QObject *context,
                                     std::function<void(const QString &)> completion)
{
    m_swap.flushPendingRestore();
    Snapshot snapshot{m_swap.clipboard().contents(), m_swap.clipboard().changeCount()};
    const std::optional<platform::KeyChord> copy = keyChordsFor(target).copy;
    if (!copy) {
        // No chord copies safely here (a terminal that would read it as an interrupt).
        m_clock.runAfter(std::chrono::milliseconds(0), context, [completion] { completion(QString()); });
        return;
    }
    m_chords.send(*copy, context,
                  [this, snapshot = std::move(snapshot), context, completion = std::move(completion)](bool) mutable {
                      const QDateTime deadline = m_clock.now().addMSecs(copyDeadline.count());
                      awaitCopiedSelection(std::move(snapshot), deadline, context, std::move(completion));
                  });
}

void SelectionCapture::awaitCopiedSelection(Snapshot snapshot, QDateTime deadline, QObject *context,
                                            Completion completion)
{
    const quint64 changeCount = m_swap.clipboard().changeCount();
    const bool changed = changeCount != snapshot.changeCount;
    if (changed && !m_swap.isOwnChange(changeCount)) {
        const QString copied = m_swap.clipboard().string().value_or(QString());
        if (!snapshot.contents.isEmpty() || !copied.isEmpty()) {
            m_swap.cancelPendingRestore();
            m_swap.putBack(snapshot.contents);
        }
        completion(cutToCaptureLimit(copied));
        return;
    }
    if (m_clock.now() >= deadline) {
        // An unchanged clipboard is left with its owner: writing it back would only take it over.
        if (changed && !snapshot.contents.isEmpty()) {
            m_swap.cancelPendingRestore();
            m_swap.putBack(snapshot.contents);
        }
        completion(QString());
        return;
    }
    m_clock.runAfter(
        copyPollInterval, context,
        [this, snapshot = std::move(snapshot), deadline, context, completion = std::move(completion)]() mutable {
            awaitCopiedSelection(std::move(snapshot), deadline, context, std::move(completion));
        });
}

} // namespace quillmere::panel
