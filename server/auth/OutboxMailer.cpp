#include "OutboxMailer.h"

#include "AuthLogging.h"
#include "Crypto.h"
#include "PrivateFile.h"

#include "net/WorkerPool.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace quillmere::server::auth {

namespace fs = std::filesystem;

OutboxMailer::OutboxMailer(fs::path directory, const Clock &clock, net::WorkerPool &workers)
    : m_workers(workers), m_directory(std::move(directory)), m_clock(clock)
{
    makePrivateDirectory(m_directory);
}

asio::awaitable<bool> OutboxMailer::send(OutgoingMail mail)
{
    co_return co_await m_workers.run([this, &mail] { return write(mail); });
}

bool OutboxMailer::write(const OutgoingMail &mail)
{
    // Time and a sequence number first, so that a listing sorts in sending order; the random part keeps names
    // unique across restarts.
    std::array<char, 32> prefix{};
    std::snprintf(prefix.data(), prefix.size(), "%013lld-%06llu", static_cast<long long>(toMillis(m_clock.now())),
                  static_cast<unsigned long long>(m_sequence++ % 1000000));
    const std::string name = std::string(prefix.data()) + '-' + crypto::randomToken(6);
    const fs::path partial = m_directory / ('.' + name + ".part");
    const fs::path final = m_directory / (name + ".eml");
    // Written under a hidden name and renamed, so that a reader never sees half a message.
    std::error_code error;
    const bool written = createPrivateFile(partial, mail.message);
    if (written)
        fs::rename(partial, final, error);
    if (!written || error) {
        fs::remove(partial, error);
        qCWarning(lcAuth, "could not write a message into the outbox");
        return false;
    }
    return true;
}

} // namespace quillmere::server::auth
