#pragma once

#include "AuthSettings.h"
#include "Mailer.h"

namespace quillmere::server::auth {

// Delivery through an SMTP server with libcurl's SMTP client.
class SmtpMailer final : public Mailer {
public:
    explicit SmtpMailer(SmtpSettings settings);

    [[nodiscard]] bool send(const OutgoingMail &mail) override;

private:
    SmtpSettings m_settings;
};

} // namespace quillmere::server::auth
