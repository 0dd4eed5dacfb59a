/*
 * Declares lcBackend, the logging category backend code writes to.
 */
#pragma once

#include <QLoggingCategory>

namespace quillmere::backend {
Q_DECLARE_LOGGING_CATEGORY(lcBackend)
}
