#pragma once

#include "ChordSender.h"
#include "ClipboardSwap.h"
#include "platform/Accessibility.h"
#include "platform/WindowManager.h"

#include <QFlags>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmere::panel {

// Where a captured selection came from.
enum class CaptureSource {
    accessibility, // the focused element said what is selected
    highlight,     // the text highlighted last (X11 primary selection)
    copy,          // a copy chord sent to the application
};

struct CapturedText {
    QString text;
    CaptureSource source = CaptureSource::accessibility;
};

// Reads what the user has selected in another application, without a chord when the desktop can
// say, else by copying it and giving the user's clipboard back.
class SelectionCapture : public QObject {
    Q_OBJECT
public:
    enum Reader { accessibilityReader = 0x1, highlightReader = 0x2 };
    Q_DECLARE_FLAGS(Readers, Reader)

    SelectionCapture(platform::Accessibility &accessibility, ClipboardSwap &swap, ChordSender &chords,
                     platform::Clock &clock, QObject *parent = nullptr);

    // The selection, cut to the capture limit, when a reader knows a non-empty one.
    [[nodiscard]] std::optional<CapturedText> readSelectedText(Readers readers = {accessibilityReader,
                                                                                  highlightReader});

    // Copies the target's selection and calls completion once with it (empty when nothing was
    // copied in time), on the thread of context unless context is gone by then.
    void copySelection(const std::optional<platform::ApplicationWindow> &target, QObject *context,
                       std::function<void(const QString &)> completion);

    static constexpr qsizetype captureLimit = 32000; // user-perceived characters
    static constexpr std::chrono::milliseconds copyPollInterval{10};
    static constexpr std::chrono::milliseconds copyDeadline{300};

private:
    struct Snapshot {
        platform::ClipboardContents contents;
        quint64 changeCount = 0;
    };
    using Completion = std::function<void(const QString &)>;

    void awaitCopiedSelection(Snapshot snapshot, QDateTime deadline, QObject *context, Completion completion);

    platform::Accessibility &m_accessibility;
    ClipboardSwap &m_swap;
    ChordSender &m_chords;
    platform::Clock &m_clock;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SelectionCapture::Readers)

} // namespace quillmere::panel
