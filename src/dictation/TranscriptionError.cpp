#include "TranscriptionError.h"

#include <QCoreApplication>

namespace quillmere::dictation {

QString TranscriptionError::description() const
{
    const auto tr = [](const char *english) { return QCoreApplication::translate("Quillmere", english); };
    switch (m_kind) {
    case Kind::networkError:
        return tr("Couldn't reach the server. Check your internet connection.");
    case Kind::noSpeech:
        return tr("Didn't catch that. Try speaking a little louder.");
    case Kind::audioTooLong:
        return tr("That recording was too long. Try a shorter one.");
    case Kind::transcriptionFailed:
        return tr("Couldn't transcribe that. Please try again.");
    case Kind::timedOut:
        return tr("That took too long. Try a shorter recording.");
    }
    return {};
}

} // namespace quillmere::dictation
