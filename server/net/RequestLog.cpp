/*
 * Logging for the "quillmere.server.http" category. printable escapes text taken from requests,
 * logRequest writes one info line per request through it, and logFailure reports a captured
 * exception at critical level.
 */
#include "RequestLog.h"

#include <QString>

Q_LOGGING_CATEGORY(lcHttp, "quillmere.server.http")

namespace quillmere::server::net {

std::string printable(std::string_view text, std::size_t maxLength)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string safe;
    // Only the first maxLength bytes are kept. Escaping can triple each byte, so the result may
    // run to three times maxLength plus "...".
    for (const char c : text.substr(0, maxLength)) {
        const auto byte = static_cast<unsigned char>(c);
        // Space (0x20) and DEL (0x7F) fall outside the range and are escaped too; for example "a
        // b" becomes "a%20b".
        if (byte > 0x20 && byte < 0x7F) {
            safe.push_back(c);
        } else {
            safe.push_back('%');
            safe.push_back(hex[byte >> 4]);
            safe.push_back(hex[byte & 0x0F]);
        }
    }
    if (text.size() > maxLength)
        safe += "...";
    return safe;
}

void logFailure(std::string_view what, const std::exception_ptr &failure)
{
    try {
        // Rethrowing recovers the exception's type. Anything not derived from std::exception
        // reaches the second handler.
        std::rethrow_exception(failure);
    } catch (const std::exception &exception) {
        qCCritical(lcHttp).noquote() << QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()))
                                     << "failed:" << exception.what();
    } catch (...) {
        qCCritical(lcHttp).noquote() << QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()))
                                     << "failed with an unknown exception";
    }
}

void logRequest(std::string_view method, std::string_view path, int status, std::chrono::steady_clock::duration took)
{
    // A double millisecond count keeps the fraction: 1234567 ns gives 1.234567, which is logged as
    // "1.2 ms".
    const double milliseconds = std::chrono::duration<double, std::milli>(took).count();
    // The method is cut at 16 bytes and the path at the default of 200.
    qCInfo(lcHttp).noquote() << QString::fromStdString(printable(method, 16)) << QString::fromStdString(printable(path))
                             << status << QString::number(milliseconds, 'f', 1) + QStringLiteral(" ms");
}

} // namespace quillmere::server::net
