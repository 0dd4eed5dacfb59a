#pragma once

#include <QString>

namespace quillmere::platform {

// Starting the application when the user logs in.
class Autostart {
public:
    virtual ~Autostart() = default;

    // Each returns false on failure and leaves the reason in errorString().
    virtual bool registerApp() = 0;
    virtual bool unregisterApp() = 0;
    [[nodiscard]] virtual bool isRegistered() const = 0;
    [[nodiscard]] virtual QString errorString() const = 0;
};

} // namespace quillmere::platform
