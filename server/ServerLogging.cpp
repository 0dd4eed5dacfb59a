/*
 * Defines the logging category that server log lines are filed under.
 */
#include "ServerLogging.h"

Q_LOGGING_CATEGORY(lcServer, "quillmere.server")
