#pragma once

#include "Clock.h"
#include "JwksKeySet.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quillmere::server::auth {

// Google's signing keys from a URL (cached for the answer's max-age) or from a local file (read again when it
// changes).
class JwksProvider {
public:
    JwksProvider(std::string source, const Clock &clock);

    // The keys to check a token signed with `kid` against; nullptr when none can be had. An unknown kid
    // triggers a fresh download, at most once a minute, so that rotated keys are picked up early.
    [[nodiscard]] std::shared_ptr<const JwksKeySet> keysFor(const std::string &kid);

private:
    [[nodiscard]] std::shared_ptr<const JwksKeySet> fromFile();
    void download(TimePoint now);

    std::string m_source;
    bool m_isUrl = false;
    const Clock &m_clock;
    std::mutex m_mutex;
    std::shared_ptr<const JwksKeySet> m_keys;
    TimePoint m_expiresAt;
    std::optional<TimePoint> m_lastAttempt;
    std::filesystem::file_time_type m_fileModified;
};

} // namespace quillmere::server::auth
