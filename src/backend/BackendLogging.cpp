/*
 * Defines lcBackend, the logging category named quillmere.backend.
 */
#include "BackendLogging.h"

namespace quillmere::backend {
Q_LOGGING_CATEGORY(lcBackend, "quillmere.backend")
}
