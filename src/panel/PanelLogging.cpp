/*
 * Defines the "quillmere.panel" logging category under lcPanel.
 */
#include "PanelLogging.h"

Q_LOGGING_CATEGORY(lcPanel, "quillmere.panel")
