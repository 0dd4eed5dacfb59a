#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere::backend {

// One writing request. Strings go out as they are, untrimmed.
struct RewriteRequest {
    QString prompt;
    std::optional<QString> action;
    std::optional<QString> instruction;
    std::optional<QString> text;
    QStringList actions;                   // sent only when not empty
    std::optional<QString> sourceLanguage; // sent only when not empty

    // The JSON body: "prompt", "stream": true and the fields that are present.
    [[nodiscard]] QByteArray body() const;
    // Seconds the request may wait for its answer: longer prompts take longer, capped at 300.
    [[nodiscard]] int timeoutSeconds() const;
};

} // namespace quillmere::backend
