#pragma once

#include <QString>

#include <string>

namespace quillmere::server::sse {

// Each function returns one complete event: "data: " + a JSON object + a blank line.
[[nodiscard]] std::string delta(const QString &text);
[[nodiscard]] std::string completed();
[[nodiscard]] std::string error(const QString &message);
[[nodiscard]] std::string event(const QByteArray &compactJson);

} // namespace quillmere::server::sse
