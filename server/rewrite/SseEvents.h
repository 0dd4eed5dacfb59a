#pragma once

#include <QString>

#include <optional>
#include <string>

namespace quillmere::server::sse {

// What a client may do about an error besides showing its message; sent as the error object's "code". Only
// errors that a client handles differently have one.
enum class ErrorCode {
    providerRequired, // only a model can do it, and none is configured: trying again cannot help
};

// Each function returns one complete event: "data: " + a JSON object + a blank line.
[[nodiscard]] std::string delta(const QString &text);
[[nodiscard]] std::string completed();
[[nodiscard]] std::string error(const QString &message, std::optional<ErrorCode> code = std::nullopt);
[[nodiscard]] std::string event(const QByteArray &compactJson);

} // namespace quillmere::server::sse
