/*
 * A minimal SMTP listener on a loopback port for tests. The constructor binds and listens, then a
 * background thread accepts one connection at a time and runs a scripted conversation. Each DATA
 * block is unstuffed and stored with its envelope sender and recipient under a mutex, and
 * received() returns a copy. The destructor shuts the listener down to end the accept loop, joins
 * the thread, then closes the socket.
 */
#include "FakeSmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>

namespace quillmere::testing {

namespace {

// MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; the send result is ignored.
void sendLine(int connection, const std::string &line)
{
    const std::string text = line + "\r\n";
    (void)::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
}

// Reads up to and including the next CRLF; false when the peer is gone.
bool readLine(int connection, std::string &buffer, std::string &line)
{
    for (;;) {
        const std::size_t end = buffer.find("\r\n");
        if (end != std::string::npos) {
            line = buffer.substr(0, end);
            buffer.erase(0, end + 2);
            return true;
        }
        char chunk[1024];
        const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
        // Zero means the peer closed the connection; a negative count includes the 10-second
        // receive timeout.
        if (count <= 0)
            return false;
        buffer.append(chunk, static_cast<std::size_t>(count));
    }
}

bool startsWith(const std::string &line, const char *command)
{
    // rfind starting at position 0 only matches a prefix.
    return line.rfind(command, 0) == 0;
}

} // namespace

FakeSmtpServer::FakeSmtpServer(bool refuseRecipients) : m_refuseRecipients(refuseRecipients)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays 0, so the kernel picks a free port, which getsockname reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

FakeSmtpServer::~FakeSmtpServer()
{
    // Wakes the blocking accept() in serve().
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
}

std::vector<FakeSmtpServer::Received> FakeSmtpServer::received() const
{
    const std::lock_guard lock(m_mutex);
    return m_received;
}

void FakeSmtpServer::serve()
{
    for (;;) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        // A silent client ends its conversation after 10 seconds, so the accept loop moves on.
        timeval timeout{10, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        converse(connection);
        ::close(connection);
    }
}

void FakeSmtpServer::converse(int connection)
{
    std::string buffer;
    std::string line;
    Received mail;
    sendLine(connection, "220 fake ESMTP");
    while (readLine(connection, buffer, line)) {
        if (startsWith(line, "EHLO") || startsWith(line, "HELO")) {
            sendLine(connection, "250 fake");
        } else if (startsWith(line, "MAIL FROM:")) {
            mail.from = line.substr(10);
            sendLine(connection, "250 OK");
        } else if (startsWith(line, "RCPT TO:")) {
            mail.to = line.substr(8);
            // Even when refusing, the recipient is recorded and later commands are still answered.
            sendLine(connection, m_refuseRecipients ? "550 no such mailbox" : "250 OK");
        } else if (line == "DATA") {
            sendLine(connection, "354 go ahead");
            // Collects lines up to a lone "."; a leading ".." is unstuffed to a single ".".
            while (readLine(connection, buffer, line) && line != ".")
                mail.message += (startsWith(line, "..") ? line.substr(1) : line) + "\r\n";
            {
                const std::lock_guard lock(m_mutex);
                m_received.push_back(mail);
            }
            sendLine(connection, "250 queued");
        } else if (line == "QUIT") {
            sendLine(connection, "221 bye");
            return;
        } else {
            sendLine(connection, "502 not implemented");
        }
    }
}

} // namespace quillmere::testing
