#pragma once

#include "platform/ApplicationBus.h"

#include <optional>

namespace quillmere::app {

// Whether this launch becomes the running instance, or hands what it was asked to the one that
// already runs. Two launches at once: the bus gives the name to one, the other hands over.
struct SingleInstance {
    enum class Outcome {
        primary,    // this is the running instance now
        handedOver, // another copy runs and took the request: exit 0
        alone,      // no session bus: run, without the hand-over (message says why)
        failed,     // another copy runs but did not take the request (message says why)
    };
    Outcome outcome = Outcome::primary;
    QString message;

    // `request` is what this launch asks of a running copy; none hands nothing over (a second
    // start at login just ends).
    [[nodiscard]] static SingleInstance start(platform::ApplicationBus &bus, const QStringList &actions,
                                              const std::optional<platform::ApplicationBus::Request> &request);
};

} // namespace quillmere::app
