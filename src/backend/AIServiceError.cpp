#include "AIServiceError.h"

#include <QCoreApplication>

namespace quillmere::backend {

QString AIServiceError::description() const
{
    switch (m_kind) {
    case Kind::serverError:
    case Kind::networkError:
        return m_message;
    case Kind::invalidResponse:
        return QCoreApplication::translate("Quillmere", "Invalid response from server.");
    case Kind::noSuggestions:
        return QCoreApplication::translate("Quillmere", "No suggestions generated.");
    }
    return {};
}

} // namespace quillmere::backend
