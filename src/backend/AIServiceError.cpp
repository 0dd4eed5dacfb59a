/*
 * Gives an AIServiceError its text for the user, and tells whether the backend's reason code means
 * no provider is set up.
 */
#include "AIServiceError.h"
#include "text/Translation.h"

using namespace Qt::StringLiterals;

namespace quillmere::backend {

bool AIServiceError::needsProvider() const
{
    return m_code == "provider_required"_L1;
}

QString AIServiceError::description() const
{
    // Server and network errors show the message they were built with; the other two kinds have
    // fixed translated text.
    switch (m_kind) {
    case Kind::serverError:
    case Kind::networkError:
        return m_message;
    case Kind::invalidResponse:
        return Quillmere::tr("Invalid response from server.");
    case Kind::noSuggestions:
        return Quillmere::tr("No suggestions generated.");
    }
    return {};
}

} // namespace quillmere::backend
