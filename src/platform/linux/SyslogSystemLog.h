#pragma once

#include "platform/SystemLog.h"

namespace quillmere::platform {

// syslog(3) at notice level under the program's name; journald collects it.
class SyslogSystemLog final : public SystemLog {
public:
    void write(const QString &line) override;
};

} // namespace quillmere::platform
