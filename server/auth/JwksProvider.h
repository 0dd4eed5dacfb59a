#pragma once

#include "Clock.h"
#include "JwksKeySet.h"

#include "net/Asio.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::server::net {
class AsyncEvent;
class CurlMulti;
} // namespace quillmere::server::net

namespace quillmere::server::auth {

// Google's signing keys from a URL (cached for the answer's max-age) or from a local file (read again when it
// changes). Used on the network thread only.
class JwksProvider {
public:
    JwksProvider(std::string source, const Clock &clock, net::CurlMulti &curl);

    // The keys to check a token signed with `kid` against; nullptr when none can be had. An unknown kid
    // triggers a fresh download, at most once a minute, so that rotated keys are picked up early; callers that
    // come during a download wait for it.
    asio::awaitable<std::shared_ptr<const JwksKeySet>> keysFor(std::string kid);

private:
    [[nodiscard]] std::shared_ptr<const JwksKeySet> fromFile();
    asio::awaitable<void> download(TimePoint now);

    std::string m_source;
    bool m_isUrl = false;
    const Clock &m_clock;
    net::CurlMulti &m_curl;
    std::shared_ptr<const JwksKeySet> m_keys;
    TimePoint m_expiresAt;
    std::optional<TimePoint> m_lastAttempt;
    std::filesystem::file_time_type m_fileModified;
    bool m_downloading = false;
    std::vector<net::AsyncEvent *> m_waiting;
};

} // namespace quillmere::server::auth
