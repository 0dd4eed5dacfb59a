/*
 * Defines the lcModel logging category, named "quillmere.model", for model code.
 */
#include "ModelLogging.h"

Q_LOGGING_CATEGORY(lcModel, "quillmere.model")
