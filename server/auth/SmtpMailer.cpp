/*
 * Sends one mail through an SMTP server with libcurl, awaiting the transfer on CurlMulti so the
 * calling coroutine is not blocked. The message text is streamed to curl through onRead from an
 * Upload that tracks how much has been sent. Only the curl result code decides success.
 */
#include "SmtpMailer.h"

#include "AuthLogging.h"

#include "net/Curl.h"
#include "net/CurlMulti.h"

#include <algorithm>
#include <cstring>

namespace quillmere::server::auth {

namespace {

struct Upload {
    const std::string &text;
    std::size_t offset = 0;
};

std::size_t onRead(char *buffer, std::size_t size, std::size_t count, void *context)
{
    auto *upload = static_cast<Upload *>(context);
    // Copies at most what curl's buffer holds. It returns 0 once offset reaches the end, which
    // tells curl the upload is finished.
    const std::size_t bytes = std::min(size * count, upload->text.size() - upload->offset);
    std::memcpy(buffer, upload->text.data() + upload->offset, bytes);
    upload->offset += bytes;
    return bytes;
}

} // namespace

SmtpMailer::SmtpMailer(SmtpSettings settings, net::CurlMulti &curl) : m_settings(std::move(settings)), m_curl(curl)
{
}

asio::awaitable<bool> SmtpMailer::send(OutgoingMail mail)
{
    // Port 465 uses TLS from the start (smtps). Any other port uses smtp, with STARTTLS set below.
    const bool implicitTls = m_settings.port == 465;
    const std::string url =
        (implicitTls ? "smtps://" : "smtp://") + m_settings.host + ':' + std::to_string(m_settings.port);
    const std::string from = '<' + mail.sender + '>';
    // SMTP envelope addresses are sent in angle brackets.
    const net::CurlList recipients(curl_slist_append(nullptr, ('<' + mail.recipient + '>').c_str()));
    // upload refers to mail.message, which lives in the coroutine frame until perform completes.
    Upload upload{mail.message};

    const net::CurlEasy curl = net::newCurlEasy();
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // Limits the transfer to SMTP and SMTPS.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (!implicitTls)
        curl_easy_setopt(curl.get(), CURLOPT_USE_SSL,
                         static_cast<long>(m_settings.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    // Credentials are set only when a user name is configured.
    if (!m_settings.user.empty()) {
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, m_settings.user.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, m_settings.password.c_str());
    }
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &onRead);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 10L);
    // The whole send is limited to 30 seconds, and the connection to 10 of those.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);

    // The send counts as handed on only when curl reports CURLE_OK. Otherwise the curl error text
    // is logged, but never the message.
    const CURLcode result = co_await m_curl.perform(curl.get());
    if (result != CURLE_OK) {
        qCWarning(lcAuth, "the mail server did not take a message: %s", curl_easy_strerror(result));
        co_return false;
    }
    co_return true;
}

} // namespace quillmere::server::auth
