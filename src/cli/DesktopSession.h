#pragma once

#include "panel/selection/ChordSender.h"
#include "panel/selection/ClipboardSwap.h"
#include "panel/selection/SelectionCapture.h"
#include "panel/selection/SelectionReplacement.h"
#include "platform/DesktopServices.h"
#include "platform/QtClock.h"

#include <memory>
#include <variant>

namespace quillmere::cli {

// The selection and clipboard machinery on this desktop, wired as the panel wires it.
struct DesktopSession {
    platform::QtClock clock;
    platform::DesktopServices desktop;
    panel::ClipboardSwap swap{*desktop.clipboard, clock};
    panel::ChordSender chords{*desktop.keySynthesizer, clock};
    panel::SelectionCapture capture{*desktop.accessibility, swap, chords, clock};
    panel::SelectionReplacement replacement{swap, chords, *desktop.windowManager, clock};

    explicit DesktopSession(platform::DesktopServices services) : desktop(std::move(services)) {}

    // Needs a QGuiApplication; says why when this desktop cannot be reached.
    [[nodiscard]] static std::variant<std::unique_ptr<DesktopSession>, QString> create();
};

} // namespace quillmere::cli
