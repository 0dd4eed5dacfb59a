/*
 * Defines the logging category lcStyle, under "quillmere.style", used by the style code's
 * warnings.
 */
#include "StyleLogging.h"

Q_LOGGING_CATEGORY(lcStyle, "quillmere.style")
