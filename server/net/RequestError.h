#pragma once

#include <string>

namespace quillmere::server::net {

// A refused request: the status, a short machine-readable code and a message for people.
struct RequestError {
    int status = 400;
    std::string code;
    std::string message;

    // The body {"error": code, "message": message}, the form the functions answer in.
    [[nodiscard]] std::string body() const;
};

} // namespace quillmere::server::net
