#include "Curl.h"

#include <mutex>
#include <stdexcept>

namespace quillmere::server::auth {

CurlEasy newCurlEasy()
{
    // curl_global_init is not thread-safe; the HTTP server calls us from several threads.
    static std::once_flag once;
    static CURLcode initResult = CURLE_OK;
    std::call_once(once, [] { initResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (initResult != CURLE_OK)
        throw std::runtime_error("libcurl could not be initialised");
    CurlEasy handle(curl_easy_init());
    if (!handle)
        throw std::runtime_error("libcurl could not create a handle");
    // No signals: we run on many threads.
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    return handle;
}

} // namespace quillmere::server::auth
