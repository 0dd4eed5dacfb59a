#pragma once

#include "Console.h"

#include <QString>

namespace quillmere::platform {
class ApplicationBus;
}

namespace quillmere::cli {

// `panel` and `dictate`: asks the running application for the action, as its global shortcuts
// would; the desktop starts the application for it when it is installed and not running. The exit
// status: 0 asked, 1 not reached.
int askApplication(platform::ApplicationBus &bus, const QString &action, Console &console);

} // namespace quillmere::cli
