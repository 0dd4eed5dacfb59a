/*
 * Keeps the application's settings and writing tools in memory, saves changes through StoredValues
 * and mirrors groups, custom prompts and theme to other machines through SyncMirror. After
 * loading, each published value changes through its setter, which stores it, pushes it where it
 * syncs, and emits its signal. Tool edits are delegated to m_tools, and values from other machines
 * come in through adoptSynced and the same setters.
 */
#include "AppStore.h"

#include "ModelLogging.h"

#include "platform/Autostart.h"

namespace quillmere::model {

// m_tools gets the current lists and the two list setters, so its changes are saved, synced and
// announced like any other; m_sync hands incoming values to adoptSynced.
AppStore::AppStore(Services services, QObject *parent)
    : QObject(parent), m_autostart(services.autostart), m_stored(services.preferences, services.clock),
      m_sync(services.syncStore, services.clock, [this](const SyncMirror::Values &values) { adoptSynced(values); }),
      m_tools({m_groups, m_customPrompts, [this](const QList<TileGroup> &groups) { setGroups(groups); },
               [this](const QList<CustomPrompt> &prompts) { setCustomPrompts(prompts); }}),
      m_review(services.preferences, services.clock), m_versions(services.preferences, services.applicationInfo)
{
    // Connected before load() so that signals raised while loading already reach this object's
    // listeners.
    connect(&m_sync, &SyncMirror::hasSyncFolderChanged, this, &AppStore::hasSyncFolderChanged);
    connect(&m_review, &ReviewCounter::triggerChanged, this, &AppStore::reviewRequestTriggerChanged);
    load();
}

AppStore::~AppStore() = default;

// ---- Loading ---------------------------------------------------------------------------

void AppStore::load()
{
    // Loaded values are assigned directly without change signals, since nothing outside could have
    // connected yet.
    StoredValues::Loaded loaded = m_stored.load();
    m_groups = std::move(loaded.groups);
    m_customPrompts = std::move(loaded.customPrompts);
    m_appTheme = loaded.appTheme;
    m_launchAtLogin = loaded.launchAtLogin;
    m_sync.setEnabled(loaded.syncEnabled);
    m_onboardingCompleted = loaded.onboardingCompleted;

    // Applied on every start, so registration matches the stored choice; a failure is only logged.
    applyAutostart();
    checkAppVersion();
    // Sync starts last, after any migration, and is told whether groups are already stored.
    m_sync.start(m_stored.hasGroups());
}

void AppStore::applyAutostart()
{
    // A failure leaves the setting as chosen and is only logged.
    const bool ok = m_launchAtLogin ? m_autostart.registerApp() : m_autostart.unregisterApp();
    if (!ok)
        qCInfo(lcModel) << "login item could not be updated:" << m_autostart.errorString();
}

void AppStore::checkAppVersion()
{
    if (!m_versions.isNewVersion())
        return;
    // A new version may rewrite the default actions in the groups; only a changed list is saved
    // through setGroups.
    if (std::optional<QList<TileGroup>> migrated = m_versions.migrateDefaultActions(m_groups))
        setGroups(*migrated);
    // Recorded only after the migrated tiles are saved, so that an interrupted start migrates again.
    m_versions.recordVersion();
}

// ---- Published properties and their change rules --------------------------------------

void AppStore::setGroups(const QList<TileGroup> &groups)
{
    m_groups = groups;
    // The form returned by saving is what is pushed, so the other machines get exactly what was
    // stored.
    m_sync.pushGroups(m_stored.saveGroups(m_groups));
    Q_EMIT groupsChanged();
}

void AppStore::setCustomPrompts(const QList<CustomPrompt> &prompts)
{
    m_customPrompts = prompts;
    m_sync.pushCustomPrompts(m_stored.saveCustomPrompts(m_customPrompts));
    Q_EMIT customPromptsChanged();
}

void AppStore::setAppTheme(AppTheme theme)
{
    m_appTheme = theme;
    m_stored.saveAppTheme(theme);
    m_sync.pushAppTheme(theme);
    Q_EMIT appThemeChanged();
}

void AppStore::setLaunchAtLogin(bool launch)
{
    m_launchAtLogin = launch;
    m_stored.saveLaunchAtLogin(launch);
    // Registration follows right after saving, and its failure does not undo the setting.
    applyAutostart();
    Q_EMIT launchAtLoginChanged();
}

void AppStore::setSyncEnabled(bool sync)
{
    m_sync.setEnabled(sync);
    m_stored.saveSyncEnabled(sync);
    // Turning sync on pushes all three synced values at once; turning it off pushes nothing.
    if (sync)
        m_sync.pushAll(m_groups, m_customPrompts, m_appTheme);
    Q_EMIT syncEnabledChanged();
}

void AppStore::setOnboardingCompleted(bool completed)
{
    m_onboardingCompleted = completed;
    m_stored.saveOnboardingCompleted(completed);
    Q_EMIT onboardingCompletedChanged();
}

// ---- Sync ------------------------------------------------------------------------------

// Values from the other machines go through the change rules: saved here, not sent back.
void AppStore::adoptSynced(const SyncMirror::Values &values)
{
    // Only the values present in the update are applied; each goes through its setter, so it is
    // saved and its signal fires.
    if (values.groups)
        setGroups(*values.groups);
    if (values.customPrompts)
        setCustomPrompts(*values.customPrompts);
    if (values.appTheme)
        setAppTheme(*values.appTheme);
}

void AppStore::refreshSyncFolderStatus()
{
    m_sync.refreshSyncFolderStatus();
}

void AppStore::syncStoreDidChange()
{
    m_sync.syncStoreDidChange();
}

// ---- Tiles and custom prompts ----------------------------------------------------------

QList<AITile> AppStore::enabledTiles() const
{
    // Tool queries and edits here are passed to m_tools, which changes the lists through the
    // setters given in the constructor.
    return m_tools.enabledTiles();
}

const CustomPrompt *AppStore::customPrompt(const QUuid &promptId) const
{
    return m_tools.customPrompt(promptId);
}

bool AppStore::containsTileWithAction(const QString &action) const
{
    return m_tools.containsTileWithAction(action);
}

bool AppStore::containsTileWithPrompt(const QString &prompt) const
{
    return m_tools.containsTileWithPrompt(prompt);
}

void AppStore::removeTilesWithAction(const QString &action)
{
    m_tools.removeTilesWithAction(action);
}

void AppStore::removeTilesWithPrompt(const QString &prompt)
{
    m_tools.removeTilesWithPrompt(prompt);
}

void AppStore::setAddedToKeyboard(bool added, const QUuid &promptId)
{
    m_tools.setAddedToKeyboard(added, promptId);
}

void AppStore::addCustomPromptTile(const CustomPrompt &prompt)
{
    m_tools.addCustomPromptTile(prompt);
}

void AppStore::removeCustomPromptTile(const CustomPrompt &prompt)
{
    m_tools.removeCustomPromptTile(prompt);
}

void AppStore::updateCustomPrompt(const QUuid &promptId, const QString &name, const QString &prompt,
                                  const std::optional<QStringList> &actionCodes,
                                  const std::optional<QString> &sourceLanguage)
{
    m_tools.updateCustomPrompt(promptId, name, prompt, actionCodes, sourceLanguage);
}

void AppStore::deleteCustomPrompt(const QUuid &promptId)
{
    m_tools.deleteCustomPrompt(promptId);
}

void AppStore::reorderTiles(const QList<QUuid> &ids)
{
    m_tools.reorderTiles(ids);
}

// ---- Review ----------------------------------------------------------------------------

void AppStore::recordGeneration()
{
    // Review counting and eligibility live in m_review, whose trigger changes are forwarded as
    // reviewRequestTriggerChanged.
    m_review.recordGeneration();
}

void AppStore::requestReviewIfEligible()
{
    m_review.requestReviewIfEligible();
}

} // namespace quillmere::model
