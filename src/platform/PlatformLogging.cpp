/*
 * Defines the logging category that the platform code reports under.
 */
#include "PlatformLogging.h"

Q_LOGGING_CATEGORY(lcPlatform, "quillmere.platform")
