/*
 * Downloads a document over HTTP or HTTPS through a shared curl multi handle. It keeps the body
 * only up to a size cap and reads the max-age of any Cache-Control header. fetchDocument sets up
 * an easy handle whose body and header callbacks both write into one Download record on the
 * coroutine frame, then awaits the transfer. The record outlives every callback because the
 * coroutine stays suspended until perform finishes. cacheMaxAge is also public and is used by the
 * header callback.
 */
#include "DocumentFetch.h"

#include "AuthLogging.h"

#include "net/Curl.h"
#include "net/CurlMulti.h"

#include <algorithm>
#include <cctype>

namespace quillmere::server::auth {

namespace {

// State shared by both callbacks of one transfer: the body received so far, its byte cap, and the
// max-age from the latest Cache-Control header.
struct Download {
    std::string body;
    std::size_t maxBytes = 0;
    std::optional<std::chrono::seconds> maxAge;
};

std::size_t onBody(char *data, std::size_t size, std::size_t count, void *context)
{
    auto *download = static_cast<Download *>(context);
    const std::size_t bytes = size * count;
    // Checking before appending keeps body at or below maxBytes. libcurl then ends the transfer
    // with a write error, so fetchDocument sees a non-OK result and returns nullopt.
    if (download->body.size() + bytes > download->maxBytes)
        return 0; // aborts the transfer
    download->body.append(data, bytes);
    return bytes;
}

std::size_t onHeader(char *data, std::size_t size, std::size_t count, void *context)
{
    auto *download = static_cast<Download *>(context);
    const std::size_t bytes = size * count;
    std::string line(data, bytes);
    // Header names are case-insensitive, so the whole line is lowered before matching. A later
    // Cache-Control header overwrites the earlier result, even with nullopt.
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::string_view name = "cache-control:";
    if (line.starts_with(name))
        download->maxAge = cacheMaxAge(std::string_view(line).substr(name.size()));
    return bytes;
}

} // namespace

std::optional<std::chrono::seconds> cacheMaxAge(std::string_view cacheControl)
{
    constexpr std::string_view directive = "max-age=";
    const std::size_t at = cacheControl.find(directive);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::int64_t seconds = 0;
    std::size_t i = at + directive.size();
    // At least one digit must follow the directive, so "max-age=" alone or "max-age=x" gives
    // nullopt rather than zero.
    if (i >= cacheControl.size() || std::isdigit(static_cast<unsigned char>(cacheControl[i])) == 0)
        return std::nullopt;
    for (; i < cacheControl.size() && std::isdigit(static_cast<unsigned char>(cacheControl[i])) != 0; ++i) {
        seconds = seconds * 10 + (cacheControl[i] - '0');
        // The cap is tested after every digit, so the running value never gets near overflow:
        // "max-age=99999999999" stops at 31536000.
        if (seconds > 365LL * 24 * 3600)
            return std::chrono::seconds(365LL * 24 * 3600);
    }
    return std::chrono::seconds(seconds);
}

asio::awaitable<std::optional<FetchedDocument>> fetchDocument(net::CurlMulti &transfers, std::string url,
                                                              std::size_t maxBytes)
{
    const net::CurlEasy curl = net::newCurlEasy();
    Download download;
    download.maxBytes = maxBytes;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &download);

    const CURLcode result = co_await transfers.perform(curl.get());
    // Stays 0 when no response arrived at all.
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // Any status but 200 counts as failure, redirects included, since following them is never
    // enabled here.
    if (result != CURLE_OK || status != 200) {
        qCWarning(lcAuth, "key document download failed: %s, HTTP status %ld", curl_easy_strerror(result), status);
        co_return std::nullopt;
    }
    co_return FetchedDocument{std::move(download.body), download.maxAge};
}

} // namespace quillmere::server::auth
