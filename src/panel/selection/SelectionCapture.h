#pragma once

#include "ChordSender.h"
#include "ClipboardSwap.h"
#include "KeyChordChoice.h"
#include "platform/Accessibility.h"
#include "platform/WindowManager.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmere::panel {

// Where a captured selection came from.
enum class CaptureSource {
    accessibility, // the focused element said what is selected
    highlight,     // the text the application highlighted last (X11 primary selection): it may be
                   // an older highlight, which the application does not take back
    copy,          // a copy chord sent to the application
};

struct CapturedText {
    QString text;
    CaptureSource source = CaptureSource::accessibility;
    bool fromTerminal = false; // the focused element said it is a terminal's screen

    friend bool operator==(const CapturedText &, const CapturedText &) = default;
};

// Reads what the user has selected in another application: the focused element's own answer when
// it gives one (its "nothing selected" included), else the copy chord where one is safe, else the
// primary selection when that application holds it (terminals that are not on the accessibility
// bus). The highlight alone is never believed where the application can answer otherwise: most
// toolkits keep offering it after the highlight is gone.
class SelectionCapture : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const std::optional<CapturedText> &)>;

    SelectionCapture(platform::Accessibility &accessibility, platform::WindowManager &windowManager,
                     ClipboardSwap &swap, ChordSender &chords, platform::Clock &clock, QObject *parent = nullptr);

    // The selection of the target (the active window), cut to the capture limit; none when nothing
    // is selected. Calls completion once, on a later turn of the thread of context unless context
    // is gone by then.
    void capture(const std::optional<platform::ApplicationWindow> &target, QObject *context, Completion completion);

    // One way only, for trying each. The focused element's own answer (its selection may be unknown).
    [[nodiscard]] std::optional<platform::FocusedText> readFocusedText();
    // The primary selection, whoever holds it.
    [[nodiscard]] std::optional<QString> readHighlight() const;
    // Copies the target's selection and calls completion once with it (empty when nothing was
    // copied in time, or no copy chord is safe there), on the thread of context unless context is
    // gone by then.
    void copySelection(const ChordTarget &target, QObject *context, std::function<void(const QString &)> completion);

    static constexpr qsizetype captureLimit = 32000; // user-perceived characters
    static constexpr std::chrono::milliseconds copyPollInterval{10};
    static constexpr std::chrono::milliseconds copyDeadline{300};

private:
    struct Snapshot {
        platform::ClipboardContents contents;
        quint64 changeCount = 0;
    };

    void awaitCopiedSelection(Snapshot snapshot, QDateTime deadline, QObject *context,
                              std::function<void(const QString &)> completion);

    platform::Accessibility &m_accessibility;
    platform::WindowManager &m_windowManager;
    ClipboardSwap &m_swap;
    ChordSender &m_chords;
    platform::Clock &m_clock;
};

} // namespace quillmere::panel
