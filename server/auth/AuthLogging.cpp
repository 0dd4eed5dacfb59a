/*
 * Defines the category that authentication log lines are filed under.
 */
#include "AuthLogging.h"

Q_LOGGING_CATEGORY(lcAuth, "quillmere.server.auth")
