#pragma once

#include <QString>

#include <optional>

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

    // code: the machine-readable reason the backend named beside its message, if any.
    [[nodiscard]] static AIServiceError serverError(const QString &message, std::optional<QString> code = std::nullopt)
    {
        AIServiceError error{Kind::serverError, message};
        error.m_code = std::move(code);
        return error;
    }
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
    // The backend can only do this with an AI provider, and it has none: trying again cannot help.
    [[nodiscard]] bool needsProvider() const;
    [[nodiscard]] QString description() const;

    friend bool operator==(const AIServiceError &, const AIServiceError &) = default;

private:
    AIServiceError(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind;
    QString m_message;
    bool m_timedOut = false;
    std::optional<QString> m_code;
};

} // namespace quillmere::backend
