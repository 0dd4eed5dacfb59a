/*
 * Makes home, config, data, cache, state and runtime folders inside one temporary directory and
 * points HOME and the XDG variables at them, overwriting values already set.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace quillmere::testing {

IsolatedEnvironment::IsolatedEnvironment()
{
    const QString root = m_root.path();
    const auto set = [&](const char *name, const QString &sub) {
        const QString path = root + QLatin1Char('/') + sub;
        // mkpath also creates missing parent folders.
        QDir().mkpath(path);
        ::setenv(name, QFile::encodeName(path).constData(), 1);
    };
    set("HOME", QStringLiteral("home"));
    set("XDG_CONFIG_HOME", QStringLiteral("config"));
    set("XDG_DATA_HOME", QStringLiteral("data"));
    set("XDG_CACHE_HOME", QStringLiteral("cache"));
    set("XDG_STATE_HOME", QStringLiteral("state"));
    set("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    // Owner-only access, as the XDG base directory specification asks of XDG_RUNTIME_DIR.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace quillmere::testing
