/*
 * Captures the selection in the target application by the first route that applies: the selection
 * reported by accessibility, a copy chord, or the primary selection when the target window holds
 * it. Results are cut to captureLimit and delivered through the clock on context, never before
 * capture returns. The copy route takes a snapshot of the clipboard and sends the chord through
 * ChordSender. It then polls the change count every copyPollInterval until copyDeadline, ignoring
 * changes ClipboardSwap recorded as its own, and writes the snapshot back afterwards.
 */
#include "SelectionCapture.h"

#include "text/Graphemes.h"

namespace quillmere::panel {

namespace {

QString cutToCaptureLimit(const QString &text)
{
    return text::leftGraphemes(text, SelectionCapture::captureLimit);
}

std::optional<CapturedText> nonEmpty(const QString &text, CaptureSource source)
{
    // Empty text gives no capture, so callers never receive an empty CapturedText.
    if (text.isEmpty())
        return std::nullopt;
    return CapturedText{cutToCaptureLimit(text), source};
}

} // namespace

SelectionCapture::SelectionCapture(platform::Accessibility &accessibility, platform::WindowManager &windowManager,
                                   ClipboardSwap &swap, ChordSender &chords, platform::Clock &clock, QObject *parent)
    : QObject(parent), m_accessibility(accessibility), m_windowManager(windowManager), m_swap(swap), m_chords(chords),
      m_clock(clock)
{
}

void SelectionCapture::capture(const std::optional<platform::ApplicationWindow> &target, QObject *context,
                               Completion completion)
{
    const std::optional<platform::FocusedText> focused = m_accessibility.focusedText();
    // Any reported selection, even an empty one, settles the answer without a copy.
    if (focused && focused->selection) {
        // An element that says nothing is selected is believed.
        std::optional<CapturedText> selected = nonEmpty(*focused->selection, CaptureSource::accessibility);
        if (selected)
            selected->fromTerminal = focused->isTerminal;
        // A zero delay still defers completion to a later turn on context.
        m_clock.runAfter(std::chrono::milliseconds(0), context, [completion, selected] { completion(selected); });
        return;
    }
    const ChordTarget chordTarget{target, focused && focused->isTerminal};
    // Terminals and editors without a copy chord fall through to the highlight.
    if (keyChordsFor(chordTarget).copy) {
        copySelection(chordTarget, context,
                      [completion](const QString &copied) { completion(nonEmpty(copied, CaptureSource::copy)); });
        return;
    }
    // Only the highlight is left; an earlier application's is not this one's selection.
    std::optional<CapturedText> highlighted;
    if (target && m_windowManager.holdsPrimarySelection(*target))
        highlighted = nonEmpty(readHighlight().value_or(QString()), CaptureSource::highlight);
    m_clock.runAfter(std::chrono::milliseconds(0), context, [completion, highlighted] { completion(highlighted); });
}

std::optional<platform::FocusedText> SelectionCapture::readFocusedText()
{
    std::optional<platform::FocusedText> focused = m_accessibility.focusedText();
    // The same cut as the other routes, applied to the raw accessibility result.
    if (focused && focused->selection)
        focused->selection = cutToCaptureLimit(*focused->selection);
    return focused;
}

std::optional<QString> SelectionCapture::readHighlight() const
{
    const std::optional<QString> highlighted = m_swap.clipboard().primarySelection();
    return highlighted ? std::optional(cutToCaptureLimit(*highlighted)) : std::nullopt;
}

void SelectionCapture::copySelection(const ChordTarget &target, QObject *context,
                                     std::function<void(const QString &)> completion)
{
    // Flushing first makes the snapshot hold the user's contents rather than text from an earlier
    // swap.
    m_swap.flushPendingRestore();
    Snapshot snapshot{m_swap.clipboard().contents(), m_swap.clipboard().changeCount()};
    const std::optional<platform::KeyChord> copy = keyChordsFor(target).copy;
    if (!copy) {
        m_clock.runAfter(std::chrono::milliseconds(0), context, [completion] { completion(QString()); });
        return;
    }
    // The first look comes a turn later: completion is never called before this returns.
    m_chords.send(*copy, context,
                  [this, snapshot = std::move(snapshot), context, completion = std::move(completion)](bool) mutable {
                      // The deadline counts from when the chord went out, so waiting for modifiers
                      // does not shorten the copy wait.
                      const QDateTime deadline = m_clock.now().addMSecs(copyDeadline.count());
                      m_clock.runAfter(std::chrono::milliseconds(0), context,
                                       [this, snapshot = std::move(snapshot), deadline, context,
                                        completion = std::move(completion)]() mutable {
                                           awaitCopiedSelection(std::move(snapshot), deadline, context,
                                                                std::move(completion));
                                       });
                  });
}

void SelectionCapture::awaitCopiedSelection(Snapshot snapshot, QDateTime deadline, QObject *context,
                                            std::function<void(const QString &)> completion)
{
    const quint64 changeCount = m_swap.clipboard().changeCount();
    const bool changed = changeCount != snapshot.changeCount;
    // A changed count that we did not cause means the application copied.
    if (changed && !m_swap.isOwnChange(changeCount)) {
        const QString copied = m_swap.clipboard().string().value_or(QString());
        // The user's contents go back unless both they and the copy are empty. A pending restore
        // is cancelled first so it cannot overwrite them later.
        if (!snapshot.contents.isEmpty() || !copied.isEmpty()) {
            m_swap.cancelPendingRestore();
            m_swap.putBack(snapshot.contents);
        }
        completion(cutToCaptureLimit(copied));
        return;
    }
    // At the deadline, completion gets an empty string, and the snapshot is written back only if
    // the clipboard changed and the snapshot has contents.
    if (m_clock.now() >= deadline) {
        // An unchanged clipboard is left with its owner: writing it back would only take it over.
        if (changed && !snapshot.contents.isEmpty()) {
            m_swap.cancelPendingRestore();
            m_swap.putBack(snapshot.contents);
        }
        completion(QString());
        return;
    }
    // Polls again after copyPollInterval until the change appears or the deadline passes.
    m_clock.runAfter(
        copyPollInterval, context,
        [this, snapshot = std::move(snapshot), deadline, context, completion = std::move(completion)]() mutable {
            awaitCopiedSelection(std::move(snapshot), deadline, context, std::move(completion));
        });
}

} // namespace quillmere::panel
