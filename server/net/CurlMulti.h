#pragma once

#include "Asio.h"

#include <boost/asio/steady_timer.hpp>

#include <curl/curl.h>

#include <memory>
#include <unordered_map>

namespace quillmere::server::net {

// libcurl's multi interface driven by the network thread's event loop: any number of upstream transfers (the
// AI provider, transcription, key documents, mail) without a thread each. Use it from its executor only.
class CurlMulti {
public:
    explicit CurlMulti(const asio::any_io_executor &executor);
    ~CurlMulti();
    CurlMulti(const CurlMulti &) = delete;
    CurlMulti &operator=(const CurlMulti &) = delete;

    // Runs the configured easy handle to its end; its callbacks run on this executor. When the calling coroutine
    // is cancelled the transfer is taken out at once, its connection closed, and the result is
    // CURLE_ABORTED_BY_CALLBACK.
    asio::awaitable<CURLcode> perform(CURL *handle);

private:
    class Transfer;
    struct Socket;

    static int onSocket(CURL *easy, curl_socket_t socket, int what, void *self, void *socketData);
    static int onTimer(CURLM *multi, long timeoutMs, void *self);
    void watch(const std::shared_ptr<Socket> &socket);
    void act(curl_socket_t socket, int events);
    void collectFinished();

    asio::any_io_executor m_executor;
    CURLM *m_multi;
    asio::steady_timer m_timer;
    std::unordered_map<curl_socket_t, std::shared_ptr<Socket>> m_sockets;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace quillmere::server::net
