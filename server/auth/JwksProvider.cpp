/*
 * Keeps Google's signing keys current for token checks, from a file path or an http(s) URL. For a
 * file, keysFor rereads it when its modification time changes. For a URL, keysFor decides whether
 * to start a detached download, then parks its caller on an AsyncEvent in m_waiting until download
 * replaces m_keys and wakes every waiter. m_downloading allows one download at a time, and
 * m_lastAttempt spaces attempts at least a minute apart, successful or not.
 */
#include "JwksProvider.h"

#include "AuthLogging.h"
#include "DocumentFetch.h"

#include "net/AsyncEvent.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/this_coro.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillmere::server::auth {

namespace {

constexpr std::size_t maxDocumentBytes = std::size_t{256} * 1024;
// Used when the answer carries no max-age; longer values are capped at maxMaxAge.
constexpr std::chrono::seconds defaultMaxAge{300};
constexpr std::chrono::seconds maxMaxAge{24 * 3600};
constexpr std::chrono::seconds minRefetchInterval{60};

} // namespace

JwksProvider::JwksProvider(std::string source, const Clock &clock, net::CurlMulti &curl)
    : m_source(std::move(source)), m_isUrl(m_source.starts_with("https://") || m_source.starts_with("http://")),
      m_clock(clock), m_curl(curl)
{
}

asio::awaitable<std::shared_ptr<const JwksKeySet>> JwksProvider::keysFor(std::string kid)
{
    if (!m_isUrl)
        co_return fromFile();
    const TimePoint now = m_clock.now();
    // A download is wanted when no keys are loaded, when they have expired, or when kid is
    // unknown. Within a minute of the last attempt, the current set is returned as it is, even
    // expired or null.
    const bool stale = !m_keys || now >= m_expiresAt;
    const bool unknownKid = m_keys && !m_keys->contains(kid);
    const bool mayAttempt = !m_lastAttempt || now - *m_lastAttempt >= minRefetchInterval;
    if (!m_downloading && (stale || unknownKid) && mayAttempt) {
        // On its own: a caller that goes away must not end the download the others wait for.
        m_downloading = true;
        m_lastAttempt = now;
        asio::co_spawn(co_await asio::this_coro::executor, download(now), asio::detached);
    }
    if (m_downloading) {
        // The event lives on this frame. Its pointer is erased after the wake, so m_waiting never
        // keeps one whose frame has ended.
        net::AsyncEvent downloaded(co_await asio::this_coro::executor);
        m_waiting.push_back(&downloaded);
        co_await downloaded.wait();
        std::erase(m_waiting, &downloaded);
    }
    co_return m_keys;
}

std::shared_ptr<const JwksKeySet> JwksProvider::fromFile()
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(m_source, error);
    // If the modification time cannot be read, the file is read again anyway.
    if (!error && m_keys && modified == m_fileModified)
        return m_keys;

    std::ifstream file(m_source, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    auto keys = file ? JwksKeySet::parse(text.str()) : std::nullopt;
    // A missing or bad file clears m_keys, so tokens fail until the file is fixed. A failed
    // download, by contrast, keeps the old keys.
    if (!keys) {
        qCWarning(lcAuth, "the key file is missing or is no JWKS document");
        m_keys = nullptr;
        return nullptr;
    }
    m_keys = std::make_shared<const JwksKeySet>(std::move(*keys));
    m_fileModified = modified;
    return m_keys;
}

asio::awaitable<void> JwksProvider::download(TimePoint now)
{
    const auto document = co_await fetchDocument(m_curl, m_source, maxDocumentBytes);
    auto keys = document ? JwksKeySet::parse(document->body) : std::nullopt;
    if (keys) {
        m_keys = std::make_shared<const JwksKeySet>(std::move(*keys));
        // Expiry counts from when the download started: max-age 600 gives now plus 600 s, and
        // 100000 is capped at 86400.
        m_expiresAt = now + std::min(document->maxAge.value_or(defaultMaxAge), maxMaxAge);
        qCInfo(lcAuth, "loaded %zu signing keys", m_keys->size());
    } else {
        // Keep whatever we had: a passing outage should not stop sign-ins with keys that are still good.
        qCWarning(lcAuth, "could not refresh Google's signing keys");
    }
    // The flag is cleared before waiters are woken, so a woken caller that asks again may start a
    // new download.
    m_downloading = false;
    for (net::AsyncEvent *waiting : m_waiting)
        waiting->set();
}

} // namespace quillmere::server::auth
