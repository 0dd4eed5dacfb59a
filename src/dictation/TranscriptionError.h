#pragma once

#include <QString>

namespace quillmere::dictation {

// Why a recording could not be turned into text; the description is shown to the user.
class TranscriptionError {
public:
    enum class Kind { networkError, noSpeech, audioTooLong, transcriptionFailed, timedOut };

    TranscriptionError(Kind kind, QString underlying = {}) : m_kind(kind), m_underlying(std::move(underlying)) {}

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The network layer's own text, for networkError.
    [[nodiscard]] QString underlying() const { return m_underlying; }
    [[nodiscard]] QString description() const;

    friend bool operator==(const TranscriptionError &, const TranscriptionError &) = default;

private:
    Kind m_kind;
    QString m_underlying;
};

} // namespace quillmere::dictation
