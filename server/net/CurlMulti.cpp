/*
 * Drives libcurl's multi interface from an Asio executor. libcurl reports the sockets it wants
 * watched through onSocket and its next timeout through onTimer. Each socket readiness or timer
 * expiry calls act, which passes the event to curl_multi_socket_action and then collects finished
 * transfers. perform wraps an easy handle in a Transfer whose address is stored as the handle's
 * CURLOPT_PRIVATE; collectFinished reads it back and wakes the awaiting coroutine. Socket records
 * are shared so that pending wait handlers keep them alive after libcurl drops the socket, and
 * m_alive's weak copies let a Transfer see whether the multi handle still exists.
 */
#include "CurlMulti.h"

#include "AsyncEvent.h"
#include "Curl.h"

#include <boost/asio/posix/stream_descriptor.hpp>

#include <stdexcept>

namespace quillmere::server::net {

// Ties one easy handle to the coroutine awaiting it: add registers it with the multi handle,
// finish records libcurl's result and sets m_done, and result waits on m_done.
class CurlMulti::Transfer {
public:
    Transfer(CURLM *multi, CURL *handle, const asio::any_io_executor &executor, std::weak_ptr<bool> multiAlive)
        : m_multi(multi), m_handle(handle), m_done(executor), m_multiAlive(std::move(multiAlive))
    {
    }
    // Taken out of the multi handle unless it finished: a cancelled caller closes the connection at once.
    ~Transfer()
    {
        // The handle is taken out only if it was added, has not finished (collectFinished removes
        // finished handles itself before finish sets m_done), and the CurlMulti still exists (its
        // destructor resets the shared flag before cleaning up the multi handle).
        if (m_added && !m_done.isSet() && !m_multiAlive.expired())
            curl_multi_remove_handle(m_multi, m_handle);
    }
    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    bool add()
    {
        // Set before adding, so the first completion collectFinished sees can already find this
        // Transfer through CURLINFO_PRIVATE.
        curl_easy_setopt(m_handle, CURLOPT_PRIVATE, this);
        m_added = curl_multi_add_handle(m_multi, m_handle) == CURLM_OK;
        return m_added;
    }
    void finish(CURLcode result)
    {
        m_result = result;
        m_done.set();
    }
    asio::awaitable<CURLcode> result()
    {
        // A false from wait() is reported as CURLE_ABORTED_BY_CALLBACK, the result the header
        // promises for a cancelled caller.
        const bool finished = co_await m_done.wait();
        co_return finished ? m_result : CURLE_ABORTED_BY_CALLBACK;
    }

private:
    CURLM *m_multi;
    CURL *m_handle;
    AsyncEvent m_done;
    std::weak_ptr<bool> m_multiAlive;
    bool m_added = false;
    CURLcode m_result = CURLE_OK;
};

// wanted holds libcurl's CURL_POLL_* mask; reading and writing mark an outstanding wait in that
// direction so watch never starts a second one; removed is set once libcurl drops the socket or
// the CurlMulti is destroyed.
struct CurlMulti::Socket {
    Socket(const asio::any_io_executor &executor, curl_socket_t socket) : descriptor(executor, socket) {}

    asio::posix::stream_descriptor descriptor;
    int wanted = 0;
    bool reading = false;
    bool writing = false;
    bool removed = false;
};

// The comma operator runs initialiseCurl before curl_multi_init, so the global set-up always comes
// first.
CurlMulti::CurlMulti(const asio::any_io_executor &executor)
    : m_executor(executor), m_multi((initialiseCurl(), curl_multi_init())), m_timer(executor)
{
    if (m_multi == nullptr)
        throw std::runtime_error("libcurl could not create a multi handle");
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
}

CurlMulti::~CurlMulti()
{
    // Resetting m_alive first makes every remaining Transfer skip its own
    // curl_multi_remove_handle. Descriptors are released, not closed, because libcurl owns the
    // sockets; removed makes any handler that still fires return without touching libcurl.
    m_alive.reset();
    m_timer.cancel();
    for (auto &[handle, socket] : m_sockets) {
        socket->removed = true;
        socket->descriptor.release();
    }
    curl_multi_cleanup(m_multi);
}

asio::awaitable<CURLcode> CurlMulti::perform(CURL *handle)
{
    // The Transfer lives in this coroutine's frame, so destroying a cancelled coroutine runs its
    // destructor and takes the handle out.
    Transfer transfer(m_multi, handle, m_executor, m_alive);
    if (!transfer.add())
        co_return CURLE_FAILED_INIT;
    co_return co_await transfer.result();
}

int CurlMulti::onSocket(CURL *, curl_socket_t handle, int what, void *self, void *)
{
    auto &multi = *static_cast<CurlMulti *>(self);
    const auto known = multi.m_sockets.find(handle);
    if (what == CURL_POLL_REMOVE) {
        if (known != multi.m_sockets.end()) {
            known->second->removed = true;
            known->second->descriptor.release(); // libcurl closes it
            multi.m_sockets.erase(known);
        }
        return 0;
    }
    // An existing record is reused so its pending-wait flags carry over; a new one wraps libcurl's
    // socket in a fresh descriptor.
    std::shared_ptr<Socket> socket =
        known != multi.m_sockets.end() ? known->second : std::make_shared<Socket>(multi.m_executor, handle);
    multi.m_sockets[handle] = socket;
    // The new mask replaces the old one; watch starts waits only for wanted directions that have
    // none pending.
    socket->wanted = what;
    multi.watch(socket);
    return 0;
}

int CurlMulti::onTimer(CURLM *, long timeoutMs, void *self)
{
    auto &multi = *static_cast<CurlMulti *>(self);
    // A negative timeout means libcurl wants no timer at all.
    if (timeoutMs < 0) {
        multi.m_timer.cancel();
        return 0;
    }
    // Never from inside this callback: libcurl must not be re-entered.
    multi.m_timer.expires_after(std::chrono::milliseconds(timeoutMs));
    // expires_after cancels any wait still pending, and that handler then receives an error and
    // does nothing, so only the newest timeout reaches act.
    multi.m_timer.async_wait([&multi](const boost::system::error_code &error) {
        if (!error)
            multi.act(CURL_SOCKET_TIMEOUT, 0);
    });
    return 0;
}

void CurlMulti::watch(const std::shared_ptr<Socket> &socket)
{
    using Wait = asio::posix::descriptor_base::wait_type;
    // Marks the direction pending and starts one wait. The handler holds its own copy of the
    // shared Socket, clears the flag, reports the event to libcurl, and re-arms through watch
    // unless act led libcurl to remove the socket.
    const auto await = [this, &socket](bool &pending, Wait wait, int event) {
        pending = true;
        socket->descriptor.async_wait(wait, [this, socket, &pending, event](const boost::system::error_code &error) {
            pending = false;
            if (error || socket->removed)
                return;
            act(socket->descriptor.native_handle(), event);
            if (!socket->removed)
                watch(socket);
        });
    };
    // For example, with CURL_POLL_INOUT wanted and a read wait already pending, only the write
    // wait is started.
    if ((socket->wanted & CURL_POLL_IN) != 0 && !socket->reading)
        await(socket->reading, asio::posix::descriptor_base::wait_read, CURL_CSELECT_IN);
    if ((socket->wanted & CURL_POLL_OUT) != 0 && !socket->writing)
        await(socket->writing, asio::posix::descriptor_base::wait_write, CURL_CSELECT_OUT);
}

void CurlMulti::act(curl_socket_t socket, int events)
{
    int running = 0;
    // The running count is not used; completions are found through curl_multi_info_read instead.
    curl_multi_socket_action(m_multi, socket, events, &running);
    collectFinished();
}

void CurlMulti::collectFinished()
{
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL *handle = message->easy_handle;
        const CURLcode result = message->data.result;
        Transfer *transfer = nullptr;
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &transfer);
        // Removed before finish, so when the awaiting coroutine resumes and its Transfer is
        // destroyed, m_done is already set and no second remove happens.
        curl_multi_remove_handle(m_multi, handle);
        if (transfer != nullptr)
            transfer->finish(result);
    }
}

} // namespace quillmere::server::net
