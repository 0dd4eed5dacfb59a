#pragma once

#include "support/desktop/DesktopApplication.h"

#include <QString>

namespace quillmere::testing::desktop {

// Some client owns the XEmbed tray's selection on the first screen.
bool xembedTrayRuns();

// An XEmbed system tray (trayer), as lighter desktops' panels offer: started for the test and
// ended when this object goes away.
class XEmbedTray {
public:
    XEmbedTray();

    // The window of Quillmere's icon docked in it; empty while none is.
    [[nodiscard]] QString dockedIcon() const;

private:
    DesktopApplication m_trayer;
};

} // namespace quillmere::testing::desktop
