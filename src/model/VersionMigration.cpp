/*
 * Decides whether the running version differs from the last recorded one, runs the built-in action
 * migration on the stored groups and records the version, all through the preferences.
 */
#include "VersionMigration.h"

#include "DefaultActionMigration.h"
#include "DefaultTiles.h"
#include "LibraryCatalogue.h"
#include "StoreKeys.h"

#include "platform/ApplicationInfo.h"
#include "platform/Preferences.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

VersionMigration::VersionMigration(platform::Preferences &preferences, const platform::ApplicationInfo &applicationInfo)
    : m_preferences(preferences), m_version(applicationInfo.shortVersion())
{
    // A null version becomes "0" so that the stored value is never compared against a null string.
    if (m_version.isNull())
        m_version = u"0"_s;
}

bool VersionMigration::isNewVersion() const
{
    // No stored version compares unequal, so a first start counts as new.
    return m_preferences.string(StoreKeys::lastAppVersion) != m_version;
}

std::optional<QList<TileGroup>> VersionMigration::migrateDefaultActions(const QList<TileGroup> &groups)
{
    DefaultActionMigration migration = model::migrateDefaultActions(
        groups, m_preferences.stringList(StoreKeys::seenDefaultActions), defaultTileGroups(), libraryCategories());
    // The seen list is stored even when the groups need no change, so the same built-in actions
    // are not offered again next time.
    m_preferences.setValue(StoreKeys::seenDefaultActions, migration.seenDefaultActions);
    if (!migration.changed)
        return std::nullopt;
    return std::move(migration.groups);
}

void VersionMigration::recordVersion()
{
    m_preferences.setValue(StoreKeys::lastAppVersion, m_version);
}

} // namespace quillmere::model
