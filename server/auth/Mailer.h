#pragma once

#include "net/Asio.h"

#include <string>

namespace quillmere::server::auth {

struct OutgoingMail {
    std::string sender;    // envelope sender
    std::string recipient; // envelope recipient
    std::string message;   // the whole RFC 5322 message, CRLF line ends
};

// Delivers one e-mail without holding up the network thread. Implementations never log the message: it
// carries a code.
class Mailer {
public:
    virtual ~Mailer() = default;
    // False when the mail could not be handed on.
    virtual asio::awaitable<bool> send(OutgoingMail mail) = 0;
};

} // namespace quillmere::server::auth
