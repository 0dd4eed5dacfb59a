#pragma once

#include <string>

namespace quillmere::server {

// A refused request: the status and the JSON body {"error": code, "message": message}.
struct RequestError {
    int status = 400;
    std::string code;
    std::string message;

    [[nodiscard]] std::string body() const;
};

} // namespace quillmere::server
