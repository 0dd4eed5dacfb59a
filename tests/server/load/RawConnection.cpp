/*
 * Opens a TCP socket to a loopback port, connects it in blocking mode and then switches it to
 * non-blocking, driving it with poll so every send and read stops at a deadline. Incoming bytes
 * accumulate in m_received through receive. waitFor, readStatus and readResponse scan that buffer
 * and call receive again until they find a match or reach the deadline. readResponse removes only
 * the bytes of the answer it returns, so a following answer stays buffered. m_ended records that
 * the server closed or reset the connection, after which reads stop waiting.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace quillmere::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The result is clamped at zero because a negative timeout would make poll wait forever.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

} // namespace

std::string rawRewriteRequest(std::string_view body, std::string_view authorization, std::string_view extraHeaders,
                              std::string_view host)
{
    std::string request = "POST /functions/v1/rewrite HTTP/1.1\r\nHost: ";
    request.append(host).append("\r\nAuthorization: ").append(authorization).append("\r\n").append(extraHeaders);
    request.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n\r\n").append(body);
    return request;
}

// On any failure the object stays unconnected with m_socket at -1, and no method then does any
// socket I/O.
RawConnection::RawConnection(int port, const std::string &from)
{
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (handle < 0 || ::bind(handle, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
        ::connect(handle, reinterpret_cast<sockaddr *>(&server), sizeof server) != 0) {
        if (handle >= 0)
            ::close(handle);
        return;
    }
    // TCP_NODELAY sends small writes at once instead of merging them, so each piece reaches the
    // server when the test writes it. The non-blocking mode lets send and recv return EAGAIN
    // instead of hanging.
    const int on = 1;
    ::setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) | O_NONBLOCK);
    m_socket = handle;
}

RawConnection::~RawConnection()
{
    close();
}

void RawConnection::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

bool RawConnection::send(std::string_view bytes, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!bytes.empty() && m_socket >= 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that would end the test process.
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        // Only a full send buffer leads here: the loop waits for room until the deadline and gives
        // up on a timeout or a hang-up.
        pollfd wait{m_socket, POLLOUT, 0};
        if (::poll(&wait, 1, remainingMs(deadline)) <= 0 || (wait.revents & (POLLERR | POLLHUP)) != 0)
            return false;
    }
    return bytes.empty();
}

std::size_t RawConnection::pour(std::string_view piece, std::size_t total, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::size_t sent = 0;
    std::size_t offset = 0;
    while (sent < total && m_socket >= 0 && Clock::now() < deadline) {
        pollfd wait{m_socket, POLLIN | POLLOUT, 0};
        if (::poll(&wait, 1, remainingMs(deadline)) <= 0)
            break;
        if ((wait.revents & (POLLIN | POLLERR | POLLHUP)) != 0)
            break; // answered or closed
        // Each write goes at most to the end of piece, so offset wraps to zero exactly there. With
        // a 10-byte piece at offset 4, writing 6 bytes gives (4 + 6) % 10 = 0, and writing 3 bytes
        // gives 7. piece must not be empty.
        const std::size_t length = std::min(piece.size() - offset, total - sent);
        const ssize_t written = ::send(m_socket, piece.data() + offset, length, MSG_NOSIGNAL);
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            offset = (offset + static_cast<std::size_t>(written)) % piece.size();
        }
    }
    return sent;
}

bool RawConnection::receive(std::chrono::milliseconds timeout)
{
    if (m_socket < 0 || m_ended)
        return false;
    pollfd wait{m_socket, POLLIN, 0};
    // A timeout or a poll error returns true with nothing read, so callers keep looping against
    // their own deadline.
    if (::poll(&wait, 1, static_cast<int>(timeout.count())) <= 0)
        return true; // nothing yet
    char buffer[16 * 1024];
    // Because the socket is non-blocking, this loop drains everything queued and stops at EAGAIN.
    // A zero return or any other error means the connection has ended.
    for (;;) {
        const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (count > 0) {
            m_received.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return true;
        m_ended = true; // closed or reset
        return false;
    }
}

std::optional<int> RawConnection::readStatus(std::chrono::milliseconds timeout)
{
    if (!waitFor("\r\n\r\n", timeout))
        return std::nullopt;
    // Offset 9 skips "HTTP/1.1 " to reach the status code, so "HTTP/1.1 413 Payload Too Large"
    // gives 413; atoi stops at the space.
    return std::atoi(m_received.c_str() + 9);
}

bool RawConnection::waitFor(std::string_view text, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (m_received.find(text) == std::string::npos) {
        if (m_ended || Clock::now() >= deadline)
            return false;
        // The timeout is at least 1 ms so the poll inside receive never spins with a zero timeout
        // while less than a millisecond is left.
        receive(std::chrono::milliseconds(std::max(1, remainingMs(deadline))));
    }
    return true;
}

std::optional<RawResponse> RawConnection::readResponse(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const std::size_t headEnd = m_received.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            RawResponse response;
            response.head = m_received.substr(0, headEnd + 2);
            response.status = std::atoi(response.head.c_str() + 9);
            // Header names are matched in lower case because HTTP header names are
            // case-insensitive.
            std::string lower = response.head;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const std::size_t bodyStart = headEnd + 4;
            const std::size_t length = lower.find("\r\ncontent-length:");
            if (length != std::string::npos) {
                // 17 is the length of "\r\ncontent-length:", and strtoull skips the spaces after
                // the colon. If the body is not all in yet, the code falls through to receive
                // more.
                const std::size_t size = std::strtoull(lower.c_str() + length + 17, nullptr, 10);
                if (m_received.size() >= bodyStart + size) {
                    response.body = m_received.substr(bodyStart, size);
                    m_received.erase(0, bodyStart + size);
                    return response;
                }
            } else if (lower.find("\r\ntransfer-encoding: chunked") != std::string::npos) {
                std::size_t at = bodyStart;
                std::string body;
                bool complete = false;
                for (;;) {
                    // Each chunk is a hex size line followed by that many bytes and a CRLF. For
                    // example, "1a\r\n" announces 26 bytes, and the next size line starts 26 + 2
                    // bytes after this line's CRLF. At the zero-size chunk, at moves past
                    // "0\r\n\r\n".
                    const std::size_t lineEnd = m_received.find("\r\n", at);
                    if (lineEnd == std::string::npos)
                        break;
                    const std::size_t size = std::strtoull(m_received.c_str() + at, nullptr, 16);
                    // An incomplete chunk stops parsing, and the whole chunked body is parsed
                    // again from the start once more bytes have arrived.
                    if (m_received.size() < lineEnd + 2 + size + 2)
                        break;
                    if (size == 0) {
                        complete = true;
                        at = lineEnd + 4;
                        break;
                    }
                    body.append(m_received, lineEnd + 2, size);
                    at = lineEnd + 2 + size + 2;
                }
                if (complete) {
                    response.body = std::move(body);
                    m_received.erase(0, at);
                    return response;
                }
            } else if (m_ended || response.status == 204) {
                response.body = m_received.substr(bodyStart);
                m_received.clear();
                return response;
            }
        }
        if (m_ended || Clock::now() >= deadline)
            return std::nullopt;
        receive(std::chrono::milliseconds(std::max(1, remainingMs(deadline))));
    }
}

bool RawConnection::closedWithin(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!m_ended && Clock::now() < deadline) {
        receive(std::chrono::milliseconds(std::max(1, remainingMs(deadline))));
        // Dropping what arrives keeps the buffer from growing while the test waits for the close.
        m_received.clear();
    }
    return m_ended;
}

} // namespace quillmere::testing
