#pragma once

#include <curl/curl.h>

#include <memory>

namespace quillmere::server::net {

struct CurlEasyDeleter {
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// libcurl's one-time global set-up; throws std::runtime_error when libcurl fails.
void initialiseCurl();

// A fresh easy handle, after libcurl's one-time global set-up; throws std::runtime_error when libcurl fails.
[[nodiscard]] CurlEasy newCurlEasy();

} // namespace quillmere::server::net
