#include "AIServiceError.h"
#include "text/Translation.h"

namespace quillmere::backend {

QString AIServiceError::description() const
{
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
