#pragma once

#include "ChordSender.h"
#include "ClipboardSwap.h"
#include "platform/WindowManager.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmere::panel {

// Puts a result where the user's selection was: through the clipboard and a paste chord into the
// application that was in front, with the user's clipboard given back afterwards.
class SelectionReplacement : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        pasted,
        leftOnClipboard, // nothing was selected, or no chord pastes safely there: the user pastes
        pasteFailed,     // the desktop refused the paste chord
    };

    SelectionReplacement(ClipboardSwap &swap, ChordSender &chords, platform::WindowManager &windowManager,
                         platform::Clock &clock, QObject *parent = nullptr);

    // Runs once the panel is out of the way. The paste happens only while context (the panel's
    // controller) exists; the user's clipboard comes back in any case. done gets the outcome once the
    // paste was sent, on this object's thread.
    void replaceSelection(const QString &result, bool selectionWasNonEmpty,
                          const std::optional<platform::ApplicationWindow> &target, QObject *context,
                          std::function<void(Outcome)> done = {});

    static constexpr std::chrono::milliseconds pasteDelay{150};
    static constexpr std::chrono::milliseconds restoreDelay{250};

private:
    ClipboardSwap &m_swap;
    ChordSender &m_chords;
    platform::WindowManager &m_windowManager;
    platform::Clock &m_clock;
};

} // namespace quillmere::panel
