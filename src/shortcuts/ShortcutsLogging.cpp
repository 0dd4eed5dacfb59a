/*
 * Defines the logging category lcShortcuts, filtered under the name "quillmere.shortcuts".
 */
#include "ShortcutsLogging.h"

Q_LOGGING_CATEGORY(lcShortcuts, "quillmere.shortcuts")
