#pragma once

#include "TileGroup.h"

#include <QString>

#include <optional>

namespace quillmere::platform {
class ApplicationInfo;
class Preferences;
} // namespace quillmere::platform

namespace quillmere::model {

// Brings the stored tiles in line with the built-in tools once per version of the application;
// a first start counts as a new version.
class VersionMigration {
public:
    VersionMigration(platform::Preferences &preferences, const platform::ApplicationInfo &applicationInfo);

    [[nodiscard]] bool isNewVersion() const;
    // Remembers every built-in action as seen; the migrated groups when anything changed.
    [[nodiscard]] std::optional<QList<TileGroup>> migrateDefaultActions(const QList<TileGroup> &groups);
    void recordVersion();

private:
    platform::Preferences &m_preferences;
    // The running version, "0" when the application does not know it.
    QString m_version;
};

} // namespace quillmere::model
