#pragma once

#include <QString>

namespace quillmere::platform {

// Short messages the desktop shows outside our windows, for news the user would otherwise miss
// once a window of ours has gone.
class Notifications {
public:
    virtual ~Notifications() = default;

    // Shows the message; it replaces one of ours still on screen. Where the desktop shows none
    // (no notification service), that is logged and nothing else happens.
    virtual void show(const QString &summary, const QString &body) = 0;
};

} // namespace quillmere::platform
