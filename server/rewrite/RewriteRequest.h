#pragma once

#include "net/RequestError.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <variant>

namespace quillmere::server {

using net::RequestError;

// The body of a writing request, as the client sends it.
struct RewriteRequest {
    QString prompt;
    std::optional<QString> action;
    std::optional<QString> instruction;
    std::optional<QString> text;
    QStringList actions;
    std::optional<QString> sourceLanguage;

    // The client's warm-up, {"prompt":"ping"} and nothing else: answered without any engine.
    [[nodiscard]] bool isWarmUp() const;
    // The text the action works on: "text" when given, else the prompt.
    [[nodiscard]] const QString &subject() const { return text ? *text : prompt; }
};

// Checks the JSON shape and the length limit; the action codes are checked by the ActionCatalogue.
[[nodiscard]] std::variant<RewriteRequest, RequestError> parseRewriteRequest(std::string_view body,
                                                                             qsizetype maxPromptChars);

} // namespace quillmere::server
