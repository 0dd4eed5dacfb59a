#pragma once

#include <QString>

namespace quillmere::platform {

// Facts about the installed application itself.
class ApplicationInfo {
public:
    virtual ~ApplicationInfo() = default;

    // The user-facing version ("1.4.2"); a null string when unknown.
    [[nodiscard]] virtual QString shortVersion() const = 0;
};

} // namespace quillmere::platform
