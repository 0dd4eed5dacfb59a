#include "SyslogSystemLog.h"

#include <syslog.h>

namespace quillmere::platform {

void SyslogSystemLog::write(const QString &line)
{
    // The line is data, never a format.
    syslog(LOG_USER | LOG_NOTICE, "%s", line.toUtf8().constData());
}

} // namespace quillmere::platform
