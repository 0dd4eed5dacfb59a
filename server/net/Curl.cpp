#include "Curl.h"

#include <mutex>
#include <stdexcept>

namespace quillmere::server::net {

void initialiseCurl()
{
    // curl_global_init is not thread-safe; workers and the network thread may both get here first.
    static std::once_flag once;
    static CURLcode initResult = CURLE_OK;
    std::call_once(once, [] { initResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (initResult != CURLE_OK)
        throw std::runtime_error("libcurl could not be initialised");
}

CurlEasy newCurlEasy()
{
    initialiseCurl();
    CurlEasy handle(curl_easy_init());
    if (!handle)
        throw std::runtime_error("libcurl could not create a handle");
    // No signals: the process has several threads.
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    return handle;
}

} // namespace quillmere::server::net
