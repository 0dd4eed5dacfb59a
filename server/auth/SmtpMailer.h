#pragma once

#include "AuthSettings.h"
#include "Mailer.h"

namespace quillmere::server::net {
class CurlMulti;
}

namespace quillmere::server::auth {

// Delivery through an SMTP server with libcurl's SMTP client, on the network thread's event loop.
class SmtpMailer final : public Mailer {
public:
    SmtpMailer(SmtpSettings settings, net::CurlMulti &curl);

    asio::awaitable<bool> send(OutgoingMail mail) override;

private:
    SmtpSettings m_settings;
    net::CurlMulti &m_curl;
};

} // namespace quillmere::server::auth
