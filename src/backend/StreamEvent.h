#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillmere::backend {

// What one line of the rewrite answer's event stream asks of the reader.
struct StreamEvent {
    enum class Kind {
        ignored,   // not an event line, not a JSON object, or an event of no interest
        delta,     // a piece of the answer: `text`
        completed, // the answer is complete
        error,     // the backend reports a failure: `text` is its message
    };
    Kind kind = Kind::ignored;
    QString text;
    std::optional<QString> code = std::nullopt; // an error's machine-readable reason, when the backend names one

    friend bool operator==(const StreamEvent &, const StreamEvent &) = default;
};

// Reads one line (without its break). A line counts only when it is "data: " followed by a JSON
// object; an "error" object with a string "message" wins over the "type", and its "code" counts
// when it is a string; duplicate keys mean their last value. The JSON is read as strictly, and
// decoded exactly, as QJsonDocument does.
[[nodiscard]] StreamEvent parseStreamEvent(QByteArrayView line);

} // namespace quillmere::backend
