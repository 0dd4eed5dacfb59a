/*
 * Defines the logging category for account messages, with every level enabled by default.
 */
#include "AccountLogging.h"

Q_LOGGING_CATEGORY(lcAccount, "quillmere.account")
