/*
 * Decides at launch whether this process owns the application's bus name or hands its request to
 * the copy that does, retrying when that copy disappears mid-hand-over. Each attempt claims the
 * name first and sends only when the name is owned elsewhere. At most three attempts run before
 * the launch gives up with a message.
 */
#include "SingleInstance.h"

using namespace Qt::StringLiterals;
using quillmere::platform::ApplicationBus;

namespace quillmere::app {

SingleInstance SingleInstance::start(ApplicationBus &bus, const QStringList &actions,
                                     const std::optional<ApplicationBus::Request> &request)
{
    // The running copy may quit between our claim and our request; then the name is free again.
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        switch (bus.claim(actions)) {
        case ApplicationBus::Claim::owned:
            return {Outcome::primary, {}};
        case ApplicationBus::Claim::noBus:
            return {Outcome::alone, bus.problem()};
        case ApplicationBus::Claim::ownedElsewhere:
            break;
        }
        // With nothing to hand over, finding another copy already counts as done.
        if (!request)
            return {Outcome::handedOver, {}};
        switch (bus.send(*request, false)) {
        case ApplicationBus::Delivery::delivered:
            return {Outcome::handedOver, {}};
        case ApplicationBus::Delivery::notRunning:
            // The other copy ended after our claim failed, so the name may be free now: claim
            // again.
            continue;
        case ApplicationBus::Delivery::failed:
            return {Outcome::failed, u"Quillmere is already running but did not answer: %1"_s.arg(bus.problem())};
        }
    }
    // Reached only after three rounds each found the name taken but no copy to receive the
    // request.
    return {Outcome::failed, u"Quillmere kept starting and stopping in another process; try again."_s};
}

} // namespace quillmere::app
