/*
 * Maps each error kind to a translated sentence for the user; the network layer's text kept in
 * underlying is not part of it.
 */
#include "TranscriptionError.h"

#include "text/Translation.h"

namespace quillmere::dictation {

QString TranscriptionError::description() const
{
    switch (m_kind) {
    case Kind::networkError:
        return Quillmere::tr("Couldn't reach the server. Check your internet connection.");
    case Kind::noSpeech:
        return Quillmere::tr("Didn't catch that. Try speaking a little louder.");
    case Kind::audioTooLong:
        return Quillmere::tr("That recording was too long. Try a shorter one.");
    case Kind::transcriptionFailed:
        return Quillmere::tr("Couldn't transcribe that. Please try again.");
    case Kind::timedOut:
        return Quillmere::tr("That took too long. Try a shorter recording.");
    }
    // Reached only for a value outside the listed kinds; gives an empty text.
    return {};
}

} // namespace quillmere::dictation
