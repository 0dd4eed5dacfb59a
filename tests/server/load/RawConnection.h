#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::testing {

struct RawResponse {
    int status = 0;
    std::string head; // the status line and the headers
    std::string body;
};

// A whole POST /functions/v1/rewrite as it goes over the wire. `extraHeaders` are whole header lines.
[[nodiscard]] std::string rawRewriteRequest(std::string_view body, std::string_view authorization,
                                            std::string_view extraHeaders = {}, std::string_view host = "127.0.0.1");

// One TCP connection to a loopback port, byte by byte as a client of our choosing would write it: for requests
// no HTTP library would send. Every wait is bounded.
class RawConnection {
public:
    // `from` is the local address to connect from (any 127.0.0.0/8 address stands for another client).
    explicit RawConnection(int port, const std::string &from = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    [[nodiscard]] bool connected() const { return m_socket >= 0; }
    // False once the server has closed or reset the connection.
    bool send(std::string_view bytes, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Sends `piece` again and again, at most `total` bytes, and stops as soon as the server answers or closes:
    // how a client that streams a huge body or line meets a server that refuses it early. Returns the bytes sent.
    std::size_t pour(std::string_view piece, std::size_t total, std::chrono::milliseconds timeout);
    // The status of the next answer as soon as its head is in (the body may still come), or nullopt.
    std::optional<int> readStatus(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True once `text` has arrived (in the head or the body so far), within `timeout`.
    bool waitFor(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The next answer (Content-Length, chunked or up to the end of the connection), or nullopt after `timeout`.
    std::optional<RawResponse> readResponse(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True when the server closes the connection within `timeout` (what arrives before is dropped).
    bool closedWithin(std::chrono::milliseconds timeout);
    // Closes at once (the client goes away).
    void close();

private:
    // Reads what is there, waiting up to `timeout` for the first byte; false at the end of the connection.
    bool receive(std::chrono::milliseconds timeout);

    int m_socket = -1;
    std::string m_received;
    bool m_ended = false;
};

} // namespace quillmere::testing
