#pragma once

#include <QString>

namespace quillmere::backend {

// Why a writing request failed; the description is the text for the user.
class AIServiceError {
public:
    enum class Kind {
        serverError,     // the backend refused or reported a failure
        networkError,    // the backend could not be reached or the connection broke
        invalidResponse, // the answer was not something the client can read
        noSuggestions,   // the answer held no text
    };

    [[nodiscard]] static AIServiceError serverError(const QString &message) { return {Kind::serverError, message}; }
    // description: the network layer's own text.
    [[nodiscard]] static AIServiceError networkError(const QString &description, bool timedOut = false)
    {
        AIServiceError error{Kind::networkError, description};
        error.m_timedOut = timedOut;
        return error;
    }
    [[nodiscard]] static AIServiceError invalidResponse() { return {Kind::invalidResponse, {}}; }
    [[nodiscard]] static AIServiceError noSuggestions() { return {Kind::noSuggestions, {}}; }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool timedOut() const { return m_timedOut; }
    [[nodiscard]] QString description() const;

    friend bool operator==(const AIServiceError &, const AIServiceError &) = default;

private:
    AIServiceError(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind;
    QString m_message;
    bool m_timedOut = false;
};

} // namespace quillmere::backend
