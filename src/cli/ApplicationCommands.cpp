/*
 * Asks the running application, over the application bus, to perform a named action, and turns the
 * delivery result into an exit status with a message on standard error.
 */
#include "ApplicationCommands.h"

#include "platform/ApplicationBus.h"

using namespace Qt::StringLiterals;
using quillmere::platform::ApplicationBus;

namespace quillmere::cli {

int askApplication(ApplicationBus &bus, const QString &action, Console &console)
{
    switch (bus.send({ApplicationBus::Request::Kind::action, {}, action}, true)) {
    case ApplicationBus::Delivery::delivered:
        return 0;
    case ApplicationBus::Delivery::notRunning:
        console.err << u"quillmere-cli: Quillmere is not running, and the desktop could not start it: "_s
                    << bus.problem() << Qt::endl;
        return 1;
    case ApplicationBus::Delivery::failed:
        console.err << u"quillmere-cli: could not reach Quillmere: "_s << bus.problem() << Qt::endl;
        return 1;
    }
    // Reached only when send returns a value outside the three handled deliveries, which is
    // treated as not reached.
    return 1;
}

} // namespace quillmere::cli
