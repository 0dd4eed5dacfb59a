#include "OutboxMailer.h"

#include "AuthLogging.h"
#include "Crypto.h"
#include "PrivateFile.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace quillmere::server::auth {

namespace fs = std::filesystem;

namespace {

void makePrivateDirectory(const fs::path &directory)
{
    std::error_code error;
    if (fs::create_directories(directory, error))
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error || !fs::is_directory(directory))
        throw std::runtime_error("cannot create the directory " + directory.string());
}

} // namespace

OutboxMailer::OutboxMailer(fs::path directory, const Clock &clock) : m_directory(std::move(directory)), m_clock(clock)
{
    makePrivateDirectory(m_directory);
}

bool OutboxMailer::send(const OutgoingMail &mail)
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
