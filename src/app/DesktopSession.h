#pragma once

#include "panel/selection/ChordSender.h"
#include "panel/selection/ClipboardSwap.h"
#include "panel/selection/SelectionCapture.h"
#include "panel/selection/SelectionReplacement.h"
#include "platform/DesktopServices.h"

namespace quillmere::app {

// The machinery that reads and replaces the selection in other applications, on one desktop's
// facilities and the application's clock; the panel, dictation and the command line share it.
struct DesktopSession {
    DesktopSession(platform::DesktopServices services, platform::Clock &sessionClock)
        : clock(sessionClock), desktop(std::move(services)), swap(*desktop.clipboard, sessionClock),
          chords(*desktop.keySynthesizer, sessionClock, desktop.keyboardHold.get()),
          capture(*desktop.accessibility, *desktop.windowManager, swap, chords, sessionClock),
          replacement(swap, chords, *desktop.windowManager, sessionClock)
    {
    }

    platform::Clock &clock;
    platform::DesktopServices desktop;
    panel::ClipboardSwap swap;
    panel::ChordSender chords;
    panel::SelectionCapture capture;
    panel::SelectionReplacement replacement;
};

} // namespace quillmere::app
