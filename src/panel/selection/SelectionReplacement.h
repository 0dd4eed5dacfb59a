#pragma once

#include "ChordSender.h"
#include "ClipboardSwap.h"
#include "KeyChordChoice.h"
#include "platform/WindowManager.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmere::panel {

// Puts a result where the user's selection was: through the clipboard and a paste chord into the
// application that was in front, with the user's clipboard given back once the application has
// read the result. Where that cannot be done, the result is left on the clipboard for the user.
class SelectionReplacement : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        pasted,          // the application read the result after the paste chord
        leftOnClipboard, // nothing was selected, or no chord pastes there: the user pastes
        notPasted,       // the paste chord was refused or went unanswered: the result is on the
                         // clipboard and the user's earlier clipboard is not back
        unconfirmed,     // another application took the clipboard before a read was seen
    };

    SelectionReplacement(ClipboardSwap &swap, ChordSender &chords, platform::WindowManager &windowManager,
                         platform::Clock &clock, QObject *parent = nullptr);

    // Runs once the panel is out of the way. The paste happens only while context (the panel's
    // controller) exists; when it is gone first, the user's clipboard comes back and done is not
    // called. done gets the outcome once it is known, on this object's thread.
    void replaceSelection(const QString &result, bool selectionWasNonEmpty, const ChordTarget &target, QObject *context,
                          std::function<void(Outcome)> done = {});

    static constexpr std::chrono::milliseconds pasteDelay{150};
    static constexpr std::chrono::milliseconds restoreDelay{250};

private:
    void awaitPasteRead(platform::ClipboardContents saved, std::function<void(Outcome)> report);

    ClipboardSwap &m_swap;
    ChordSender &m_chords;
    platform::WindowManager &m_windowManager;
    platform::Clock &m_clock;
};

} // namespace quillmere::panel
