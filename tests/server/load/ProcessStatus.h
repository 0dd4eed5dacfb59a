#pragma once

#include <cstdint>

namespace quillmere::testing {

// What the kernel counts for a process (another one: the server under test).
struct ProcessStatus {
    double residentMiB = 0;     // VmRSS
    double peakResidentMiB = 0; // VmHWM
    double cpuSeconds = 0;      // user + system, of the threads still running
    int threads = 0;
};

[[nodiscard]] ProcessStatus processStatus(std::int64_t pid);

} // namespace quillmere::testing
