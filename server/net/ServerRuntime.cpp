/*
 * Builds the shared runtime, with the upstream client on the loop's executor, and raises the
 * process's limit on open files.
 */
#include "ServerRuntime.h"

#include <sys/resource.h>

namespace quillmere::server::net {

ServerRuntime::ServerRuntime(int workerThreads) : m_workers(workerThreads), m_curl(m_io.get_executor())
{
}

std::size_t raiseOpenFileLimit()
{
    rlimit limit{};
    // When the limit cannot be read, 1024 is returned.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        // If raising fails, the old soft limit is kept and returned.
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    // An unlimited soft limit is reported as 1'000'000, so callers always get a finite number.
    return limit.rlim_cur == RLIM_INFINITY ? 1'000'000 : static_cast<std::size_t>(limit.rlim_cur);
}

} // namespace quillmere::server::net
