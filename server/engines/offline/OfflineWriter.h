#pragma once

#include "rewrite/RewriteRequest.h"
#include "rewrite/SseEvents.h"

#include <QString>

namespace quillmere::server {

class Proofreader;

// The writing actions that can honestly be done without a model, applied in order for a custom prompt.
class OfflineWriter {
public:
    struct Answer {
        bool ok = false;
        QString text; // the result, or the message for the user when not ok
        // When not ok and a client can act on why.
        std::optional<sse::ErrorCode> errorCode = std::nullopt;
    };

    explicit OfflineWriter(const Proofreader &proofreader);

    [[nodiscard]] static bool supports(QStringView code);
    [[nodiscard]] Answer write(const RewriteRequest &request) const;

private:
    [[nodiscard]] Answer apply(QStringView code, const QString &text, const std::optional<QString> &language) const;

    const Proofreader &m_proofreader;
};

} // namespace quillmere::server
