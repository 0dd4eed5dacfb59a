/*
 * Builds the sign-in mail as one raw message with CRLF line ends: headers, a blank line, then a
 * plain-text body. The body holds the code, its validity in minutes and, when given, the sign-in
 * link. The result pairs that text with the sender and recipient.
 */
#include "CodeEmail.h"

#include "Crypto.h"

#include <QDateTime>

namespace quillmere::server::auth {

namespace {

std::string rfc5322Date(TimePoint date)
{
    // Qt writes the English day and month names whatever the process locale is.
    return QDateTime::fromMSecsSinceEpoch(toMillis(date), Qt::UTC).toString(Qt::RFC2822Date).toStdString();
}

// Takes the part after the last '@' of the sender for the Message-ID, or "localhost" when there is
// no '@'.
std::string domainOf(const std::string &address)
{
    const std::size_t at = address.rfind('@');
    return at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
}

} // namespace

OutgoingMail composeCodeEmail(const CodeEmailContent &content)
{
    // The count is in minutes, so a validity of 10 gives "valid for 10 minutes".
    const std::string minutes = std::to_string(content.validity.count());
    std::string message;
    message += "From: Quillmere <" + content.sender + ">\r\n";
    message += "To: <" + content.recipient + ">\r\n";
    message += "Subject: Your Quillmere sign-in code\r\n";
    message += "Date: " + rfc5322Date(content.date) + "\r\n";
    // A random token before the sender's domain gives each message its own id.
    message += "Message-ID: <" + crypto::randomToken(12) + "@" + domainOf(content.sender) + ">\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=utf-8\r\n";
    // Declares that the body goes out as raw UTF-8 bytes, without transfer re-encoding.
    message += "Content-Transfer-Encoding: 8bit\r\n";
    message += "\r\n";
    message += "Hello,\r\n\r\n";
    message += "your code to sign in to Quillmere is:\r\n\r\n";
    message += "    " + content.code + "\r\n\r\n";
    message += "It is valid for " + minutes + " minutes and works once.\r\n";
    if (!content.signInLink.empty()) {
        message += "\r\nOr open this link on the computer where Quillmere runs to sign in directly:\r\n\r\n";
        message += content.signInLink + "\r\n";
    }
    message += "\r\nIf you did not ask to sign in, ignore this e-mail: nobody can sign in without the code.\r\n";
    return OutgoingMail{content.sender, content.recipient, std::move(message)};
}

} // namespace quillmere::server::auth
