#pragma once

#include <QString>

namespace quillmere::platform {

// The system's log, where an administrator looks (journald on Linux).
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(const QString &line) = 0;
};

} // namespace quillmere::platform
