#pragma once

#include <QLoggingCategory>

// Log lines name users by id only and never carry a code, token, key or password.
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
