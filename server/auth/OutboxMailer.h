#pragma once

#include "Clock.h"
#include "Mailer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace quillmere::server::net {
class WorkerPool;
}

namespace quillmere::server::auth {

// Delivery without a mail server: one .eml file per message in a directory, readable by its owner only.
class OutboxMailer final : public Mailer {
public:
    // Makes the directory (mode 0700, also when it existed); throws std::runtime_error when it cannot. Files are
    // written on `workers`.
    OutboxMailer(std::filesystem::path directory, const Clock &clock, net::WorkerPool &workers);

    asio::awaitable<bool> send(OutgoingMail mail) override;

private:
    [[nodiscard]] bool write(const OutgoingMail &mail);

    net::WorkerPool &m_workers;
    std::filesystem::path m_directory;
    const Clock &m_clock;
    std::atomic<std::uint64_t> m_sequence{0};
};

} // namespace quillmere::server::auth
