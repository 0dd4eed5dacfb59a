#pragma once

#include "Clock.h"
#include "Mailer.h"

#include <chrono>
#include <string>

namespace quillmere::server::auth {

struct CodeEmailContent {
    std::string sender;
    std::string recipient;
    std::string code;
    std::string signInLink; // empty: the mail offers the code only
    std::chrono::minutes validity{10};
    TimePoint date;
};

// The sign-in e-mail: plain text a person can read, with the code and, when given, the link.
[[nodiscard]] OutgoingMail composeCodeEmail(const CodeEmailContent &content);

} // namespace quillmere::server::auth
