#pragma once

#include "Clock.h"
#include "Mailer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace quillmere::server::auth {

// Delivery without a mail server: one .eml file per message in a directory, readable by its owner only.
class OutboxMailer final : public Mailer {
public:
    // Creates the directory (mode 0700) when missing; throws std::runtime_error when it cannot.
    OutboxMailer(std::filesystem::path directory, const Clock &clock);

    [[nodiscard]] bool send(const OutgoingMail &mail) override;

private:
    std::filesystem::path m_directory;
    const Clock &m_clock;
    std::atomic<std::uint64_t> m_sequence{0};
};

} // namespace quillmere::server::auth
