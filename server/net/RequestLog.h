#pragma once

#include <QLoggingCategory>

#include <chrono>
#include <exception>
#include <string>
#include <string_view>

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

namespace quillmere::server::net {

// Text from the request made safe for a log line: bytes outside printable ASCII become %XX, so that nothing a
// client sends can start a line of its own or reach a terminal as a control sequence; long text is cut.
[[nodiscard]] std::string printable(std::string_view text, std::size_t maxLength = 200);

// A failure nobody else reports: what failed and the exception's message.
void logFailure(std::string_view what, const std::exception_ptr &failure);

// The one line per request: method, path, status and time. Never the query, headers or body.
void logRequest(std::string_view method, std::string_view path, int status, std::chrono::steady_clock::duration took);

} // namespace quillmere::server::net
