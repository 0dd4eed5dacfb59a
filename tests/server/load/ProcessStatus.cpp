#include "ProcessStatus.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace quillmere::testing {

namespace {

// The time every live thread has run, in nanoseconds as the scheduler counts it: utime and stime come in
// clock ticks (10 ms), too coarse for a benchmark of a fraction of a second.
std::optional<double> scheduledSeconds(const std::string &directory)
{
    std::error_code error;
    unsigned long long nanoseconds = 0;
    bool any = false;
    for (const auto &task : std::filesystem::directory_iterator(directory + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long running = 0;
        if (schedstat >> running) {
            nanoseconds += running;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    return static_cast<double>(nanoseconds) / 1e9;
}

} // namespace

ProcessStatus processStatus(std::int64_t pid)
{
    ProcessStatus status;
    const std::string directory = "/proc/" + std::to_string(pid);
    std::ifstream memory(directory + "/status");
    for (std::string line; std::getline(memory, line);) {
        if (line.starts_with("VmRSS:"))
            status.residentMiB = std::stod(line.substr(6)) / 1024.0;
        else if (line.starts_with("VmHWM:"))
            status.peakResidentMiB = std::stod(line.substr(6)) / 1024.0;
        else if (line.starts_with("Threads:"))
            status.threads = std::stoi(line.substr(8));
    }
    if (const std::optional<double> scheduled = scheduledSeconds(directory)) {
        status.cpuSeconds = *scheduled;
        return status;
    }
    std::ifstream stat(directory + "/stat");
    const std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces; utime and stime are the
    // 14th and 15th.
    const std::size_t nameEnd = content.rfind(')');
    if (nameEnd == std::string::npos)
        return status;
    std::istringstream fields(content.substr(nameEnd + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14)
            ticks += std::stoull(field);
    }
    status.cpuSeconds = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return status;
}

} // namespace quillmere::testing
