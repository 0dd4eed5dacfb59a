#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillmere::testing {

// A mail server on 127.0.0.1 that speaks just enough SMTP for one message per connection and keeps what it
// receives. It offers no TLS and, when told to, refuses every recipient.
class FakeSmtpServer {
public:
    explicit FakeSmtpServer(bool refuseRecipients = false);
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer &) = delete;
    FakeSmtpServer &operator=(const FakeSmtpServer &) = delete;

    [[nodiscard]] int port() const { return m_port; }

    struct Received {
        std::string from;
        std::string to;
        std::string message;
    };
    [[nodiscard]] std::vector<Received> received() const;

private:
    void serve();
    void converse(int connection);

    bool m_refuseRecipients;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
};

} // namespace quillmere::testing
