#include "AppStore.h"

#include "DefaultActionMigration.h"
#include "DefaultTiles.h"
#include "LibraryCatalogue.h"
#include "ModelLogging.h"
#include "RecordCoding.h"

#include "platform/ApplicationInfo.h"
#include "platform/Clock.h"
#include "platform/Autostart.h"
#include "platform/Preferences.h"
#include "platform/SyncStore.h"

#include <QHash>

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {
const QString kTileGroups = u"tileGroups"_s;
const QString kCustomPrompts = u"customPrompts"_s;
const QString kAppTheme = u"appTheme"_s;
const QString kLaunchAtLogin = u"launchAtLogin"_s;
const QString kSyncEnabledKey = u"iCloudSync"_s;
const QString kOnboardingCompleted = u"onboardingCompleted"_s;
const QString kFirstUseDate = u"firstUseDate"_s;
const QString kTotalGenerationCount = u"totalGenerationCount"_s;
const QString kLastReviewPromptDate = u"lastReviewPromptDate"_s;
const QString kLastAppVersion = u"lastAppVersion"_s;
const QString kSeenDefaultActions = u"seenDefaultActions"_s;

constexpr qint64 kReviewMinimumGenerations = 10;
constexpr qint64 kReviewFirstUseAgeSeconds = 7 * 24 * 3600;
constexpr qint64 kReviewRepeatSeconds = 90 * 24 * 3600;
constexpr auto kReviewDelay = 1500ms;

const QString kLegacyTileIcon = u"wand.and.sparkles.inverse"_s;
const QString kOlderLegacyTileIcon = u"square.and.pencil"_s;

// A prompt-only tile made by an earlier version for this prompt's name and text.
bool isLegacyTileOf(const AITile &tile, const QString &name, const QString &prompt)
{
    return !tile.action && (tile.icon == kLegacyTileIcon || tile.icon == kOlderLegacyTileIcon) && tile.title == name &&
           tile.prompt == prompt;
}
} // namespace

AppStore::AppStore(Services services, QObject *parent)
    : QObject(parent), m_preferences(services.preferences), m_syncStore(services.syncStore),
      m_autostart(services.autostart), m_applicationInfo(services.applicationInfo), m_clock(services.clock)
{
    load();
}

AppStore::~AppStore() = default;

// ---- Loading ---------------------------------------------------------------------------

void AppStore::load()
{
    m_hasSyncFolder = m_syncStore.hasAccount();
    m_preferences.registerDefaults({{kAppTheme, rawValue(AppTheme::system)}});

    const std::optional<QByteArray> storedGroups = m_preferences.data(kTileGroups);
    std::optional<QList<TileGroup>> groups = storedGroups ? decodeTileGroups(*storedGroups) : std::nullopt;
    if (storedGroups && !groups)
        m_unreadableValues.insert(kTileGroups, *storedGroups);
    m_groups = groups ? *groups : defaultTileGroups();

    const std::optional<QByteArray> storedPrompts = m_preferences.data(kCustomPrompts);
    std::optional<QList<CustomPrompt>> prompts = storedPrompts ? decodeCustomPrompts(*storedPrompts) : std::nullopt;
    if (storedPrompts && !prompts)
        m_unreadableValues.insert(kCustomPrompts, *storedPrompts);
    m_customPrompts = prompts.value_or(QList<CustomPrompt>());

    m_appTheme = appThemeFromRawValue(m_preferences.string(kAppTheme).value_or(QString())).value_or(AppTheme::system);
    m_launchAtLogin = m_preferences.object(kLaunchAtLogin).metaType() == QMetaType::fromType<bool>() &&
                      m_preferences.object(kLaunchAtLogin).toBool();
    m_syncEnabled = m_preferences.boolean(kSyncEnabledKey);

    if (m_preferences.contains(kOnboardingCompleted)) {
        m_onboardingCompleted = m_preferences.boolean(kOnboardingCompleted);
    } else {
        const bool existingUser = storedGroups.has_value() || m_preferences.contains(kFirstUseDate) ||
                                  m_preferences.string(kLastAppVersion).has_value();
        m_onboardingCompleted = existingUser;
        m_preferences.setValue(kOnboardingCompleted, existingUser);
    }

    // The application always follows the system's language order.
    m_preferences.remove(u"AppleLanguages"_s);
    m_preferences.remove(u"appLanguage"_s);

    applyAutostart();
    checkAppVersion();
    if (m_syncEnabled)
        pullFromSyncStore();
    if (m_hasSyncFolder)
        observeSyncStore();
}

void AppStore::applyAutostart()
{
    const bool ok = m_launchAtLogin ? m_autostart.registerApp() : m_autostart.unregisterApp();
    if (!ok)
        qCInfo(lcModel) << "login item could not be updated:" << m_autostart.errorString();
}

// ---- Published properties and their change rules --------------------------------------

void AppStore::setGroups(const QList<TileGroup> &groups)
{
    m_groups = groups;
    saveGroups();
    Q_EMIT groupsChanged();
}

void AppStore::setCustomPrompts(const QList<CustomPrompt> &prompts)
{
    m_customPrompts = prompts;
    saveCustomPrompts();
    Q_EMIT customPromptsChanged();
}

void AppStore::setAppTheme(AppTheme theme)
{
    m_appTheme = theme;
    m_preferences.setValue(kAppTheme, rawValue(theme));
    if (!m_isReloading)
        pushToSyncStore(kAppTheme, rawValue(theme));
    Q_EMIT appThemeChanged();
}

void AppStore::setLaunchAtLogin(bool launch)
{
    m_launchAtLogin = launch;
    m_preferences.setValue(kLaunchAtLogin, launch);
    applyAutostart();
    Q_EMIT launchAtLoginChanged();
}

void AppStore::setSyncEnabled(bool sync)
{
    m_syncEnabled = sync;
    m_preferences.setValue(kSyncEnabledKey, sync);
    if (sync && !m_isReloading)
        pushAllToSyncStore();
    Q_EMIT syncEnabledChanged();
}

void AppStore::setOnboardingCompleted(bool completed)
{
    m_onboardingCompleted = completed;
    m_preferences.setValue(kOnboardingCompleted, completed);
    Q_EMIT onboardingCompletedChanged();
}

void AppStore::setHasSyncFolder(bool hasAccount)
{
    m_hasSyncFolder = hasAccount;
    Q_EMIT hasSyncFolderChanged();
}

void AppStore::setRequestedTab(std::optional<AppTab> tab)
{
    m_requestedTab = tab;
    Q_EMIT requestedTabChanged();
}

QVariant AppStore::requestedTabValue() const
{
    return m_requestedTab ? QVariant::fromValue(*m_requestedTab) : QVariant();
}

void AppStore::setRequestedTabValue(const QVariant &tab)
{
    if (tab.isNull() || !tab.isValid())
        setRequestedTab(std::nullopt);
    else
        setRequestedTab(tab.value<AppTab>());
}

void AppStore::saveGroups()
{
    preserveUnreadable(kTileGroups);
    const QByteArray data = encodeTileGroups(m_groups);
    m_preferences.setValue(kTileGroups, data);
    if (!m_isReloading)
        pushToSyncStore(kTileGroups, data);
}

void AppStore::saveCustomPrompts()
{
    preserveUnreadable(kCustomPrompts);
    const QByteArray data = encodeCustomPrompts(m_customPrompts);
    m_preferences.setValue(kCustomPrompts, data);
    if (!m_isReloading)
        pushToSyncStore(kCustomPrompts, data);
}

// A stored value that could not be read is copied aside once, right before it is overwritten,
// so that a single malformed tile never costs the user the rest of their tiles.
void AppStore::preserveUnreadable(const QString &key)
{
    const auto it = m_unreadableValues.constFind(key);
    if (it == m_unreadableValues.constEnd())
        return;
    const QString backupKey = key + ".unreadable-"_L1 + m_clock.now().toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    m_preferences.setValue(backupKey, it.value());
    qCWarning(lcModel) << "kept the unreadable value of" << key << "under" << backupKey;
    m_unreadableValues.erase(it);
}

// ---- Sync ------------------------------------------------------------------------------

void AppStore::pushToSyncStore(const QString &key, const QVariant &value)
{
    if (m_syncEnabled && m_hasSyncFolder)
        m_syncStore.setValue(key, value);
}

void AppStore::pushAllToSyncStore()
{
    if (!m_syncEnabled || !m_hasSyncFolder)
        return;
    m_syncStore.setValue(kTileGroups, encodeTileGroups(m_groups));
    m_syncStore.setValue(kCustomPrompts, encodeCustomPrompts(m_customPrompts));
    m_syncStore.setValue(kAppTheme, rawValue(m_appTheme));
}

void AppStore::pullFromSyncStore()
{
    if (!m_hasSyncFolder)
        return;
    // This machine keeps its own values once it has any.
    if (m_preferences.data(kTileGroups))
        return;
    const std::optional<QByteArray> remoteGroups = m_syncStore.data(kTileGroups);
    const std::optional<QList<TileGroup>> groups = remoteGroups ? decodeTileGroups(*remoteGroups) : std::nullopt;
    if (!groups || groups->isEmpty())
        return;

    m_isReloading = true;
    setGroups(*groups);
    adoptRemotePromptsAndTheme();
    m_isReloading = false;
}

// Per key, whole-value replacement, remote over local; unreadable remote values change nothing.
void AppStore::adoptRemotePromptsAndTheme()
{
    if (const auto remotePrompts = m_syncStore.data(kCustomPrompts)) {
        if (const auto prompts = decodeCustomPrompts(*remotePrompts))
            setCustomPrompts(*prompts);
    }
    if (const auto theme = appThemeFromRawValue(m_syncStore.string(kAppTheme).value_or(QString()))) {
        setAppTheme(*theme);
        m_preferences.setValue(kAppTheme, rawValue(*theme));
    }
}

void AppStore::observeSyncStore()
{
    if (m_observingSyncStore)
        return;
    m_observingSyncStore = true;
    connect(&m_syncStore, &platform::SyncStore::changedExternally, this, &AppStore::syncStoreDidChange);
    m_syncStore.synchronize();
}

void AppStore::syncStoreDidChange()
{
    if (!m_syncEnabled)
        return;
    m_clock.runAfter(0ms, this, [this] { reloadFromSyncStore(); });
}

void AppStore::reloadFromSyncStore()
{
    m_isReloading = true;
    if (const auto remoteGroups = m_syncStore.data(kTileGroups)) {
        if (const auto groups = decodeTileGroups(*remoteGroups))
            setGroups(*groups);
    }
    adoptRemotePromptsAndTheme();
    m_isReloading = false;
}

void AppStore::refreshSyncFolderStatus()
{
    const bool hasAccount = m_syncStore.hasAccount();
    if (hasAccount == m_hasSyncFolder)
        return;
    setHasSyncFolder(hasAccount);
    // A sync folder chosen while running must be followed from now on, not only after a restart.
    if (hasAccount)
        observeSyncStore();
}

// ---- Tiles -----------------------------------------------------------------------------

QList<AITile> AppStore::enabledTiles() const
{
    QList<AITile> tiles;
    for (const TileGroup &group : m_groups) {
        for (const AITile &tile : group.tiles) {
            if (tile.isEnabled)
                tiles.append(tile);
        }
    }
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const AITile &a, const AITile &b) { return a.sortOrder < b.sortOrder; });
    return tiles;
}

bool AppStore::containsTileWithAction(const QString &action) const
{
    return std::any_of(m_groups.cbegin(), m_groups.cend(), [&](const TileGroup &group) {
        return std::any_of(group.tiles.cbegin(), group.tiles.cend(),
                           [&](const AITile &tile) { return tile.hasAction(action); });
    });
}

bool AppStore::containsTileWithPrompt(const QString &prompt) const
{
    return std::any_of(m_groups.cbegin(), m_groups.cend(), [&](const TileGroup &group) {
        return std::any_of(group.tiles.cbegin(), group.tiles.cend(),
                           [&](const AITile &tile) { return tile.prompt == prompt; });
    });
}

template <typename Predicate> void AppStore::removeTilesWhere(Predicate matches, WriteWhen when)
{
    QList<TileGroup> groups = m_groups;
    qsizetype removed = 0;
    for (TileGroup &group : groups)
        removed += group.tiles.removeIf(matches);
    if (removed > 0 || (when == WriteWhen::AnyGroup && !groups.isEmpty()))
        setGroups(groups);
}

// Every group is written back whether or not it lost a tile, so the groups are saved (and
// uploaded) even when nothing matched.
void AppStore::removeTilesWithAction(const QString &action)
{
    removeTilesWhere([&](const AITile &tile) { return tile.hasAction(action); }, WriteWhen::AnyGroup);
}

void AppStore::removeTilesWithPrompt(const QString &prompt)
{
    removeTilesWhere([&](const AITile &tile) { return tile.prompt == prompt; }, WriteWhen::AnyGroup);
}

void AppStore::addCustomPromptTile(const CustomPrompt &prompt)
{
    if (m_groups.isEmpty())
        return;
    AITile tile;
    tile.id = QUuid::createUuid();
    tile.title = prompt.name;
    tile.icon = kLegacyTileIcon;
    tile.prompt = prompt.prompt;
    tile.color = u"#00A3A3"_s;
    tile.isEnabled = true;
    tile.sortOrder = enabledTiles().size();
    tile.useGradient = true;
    tile.action = prompt.tileAction();
    tile.actionCodes = prompt.actionCodes;
    tile.sourceLanguage = prompt.sourceLanguage;
    QList<TileGroup> groups = m_groups;
    groups.first().tiles.append(tile);
    setGroups(groups);
}

void AppStore::removeCustomPromptTile(const CustomPrompt &prompt)
{
    const QString action = prompt.tileAction();
    removeTilesWhere(
        [&](const AITile &tile) { return tile.hasAction(action) || isLegacyTileOf(tile, prompt.name, prompt.prompt); },
        WriteWhen::TileRemoved);
}

void AppStore::setAddedToKeyboard(bool added, const QUuid &promptId)
{
    const auto it = std::find_if(m_customPrompts.cbegin(), m_customPrompts.cend(),
                                 [&](const CustomPrompt &prompt) { return prompt.id == promptId; });
    if (it == m_customPrompts.cend())
        return;
    const qsizetype index = std::distance(m_customPrompts.cbegin(), it);
    QList<CustomPrompt> prompts = m_customPrompts;
    prompts[index].isAddedToKeyboard = added;
    setCustomPrompts(prompts);

    const CustomPrompt &prompt = m_customPrompts.at(index);
    if (!added)
        removeCustomPromptTile(prompt);
    else if (!containsTileWithAction(prompt.tileAction()))
        addCustomPromptTile(prompt);
}

void AppStore::updateCustomPrompt(const QUuid &promptId, const QString &name, const QString &prompt,
                                  const std::optional<QStringList> &actionCodes,
                                  const std::optional<QString> &sourceLanguage)
{
    const auto it = std::find_if(m_customPrompts.cbegin(), m_customPrompts.cend(),
                                 [&](const CustomPrompt &candidate) { return candidate.id == promptId; });
    if (it == m_customPrompts.cend())
        return;
    const qsizetype index = std::distance(m_customPrompts.cbegin(), it);
    const QString oldName = it->name;
    const QString oldPrompt = it->prompt;

    QList<CustomPrompt> prompts = m_customPrompts;
    CustomPrompt &edited = prompts[index];
    edited.name = name;
    edited.prompt = prompt;
    edited.actionCodes = actionCodes;
    edited.sourceLanguage = sourceLanguage;
    const QString action = edited.tileAction();
    setCustomPrompts(prompts);

    QList<TileGroup> groups = m_groups;
    bool changed = false;
    for (TileGroup &group : groups) {
        for (AITile &tile : group.tiles) {
            if (!tile.hasAction(action) && !isLegacyTileOf(tile, oldName, oldPrompt))
                continue;
            tile.title = name;
            tile.prompt = prompt;
            tile.action = action;
            tile.actionCodes = actionCodes;
            tile.sourceLanguage = sourceLanguage;
            changed = true;
        }
    }
    if (changed)
        setGroups(groups);
}

void AppStore::deleteCustomPrompt(const QUuid &promptId)
{
    const auto it = std::find_if(m_customPrompts.cbegin(), m_customPrompts.cend(),
                                 [&](const CustomPrompt &prompt) { return prompt.id == promptId; });
    if (it != m_customPrompts.cend())
        removeCustomPromptTile(*it);
    QList<CustomPrompt> prompts = m_customPrompts;
    prompts.removeIf([&](const CustomPrompt &prompt) { return prompt.id == promptId; });
    setCustomPrompts(prompts);
}

void AppStore::reorderTiles(const QList<QUuid> &ids)
{
    QHash<QUuid, qint64> positions;
    positions.reserve(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i)
        positions.insert(ids.at(i), i);

    QList<const AITile *> rest;
    for (const TileGroup &group : m_groups) {
        for (const AITile &tile : group.tiles) {
            if (!positions.contains(tile.id))
                rest.append(&tile);
        }
    }
    std::stable_sort(rest.begin(), rest.end(),
                     [](const AITile *a, const AITile *b) { return a->sortOrder < b->sortOrder; });
    qint64 next = ids.size();
    for (const AITile *tile : rest)
        positions.insert(tile->id, next++);

    QList<TileGroup> groups = m_groups;
    bool changed = false;
    for (TileGroup &group : groups) {
        for (AITile &tile : group.tiles) {
            const qint64 position = positions.value(tile.id);
            if (tile.sortOrder != position) {
                tile.sortOrder = position;
                changed = true;
            }
        }
    }
    if (changed)
        setGroups(groups);
}

// ---- Review ----------------------------------------------------------------------------

void AppStore::recordGeneration()
{
    m_preferences.setValue(kTotalGenerationCount, m_preferences.integer(kTotalGenerationCount) + 1);
    if (!m_preferences.object(kFirstUseDate).isValid())
        m_preferences.setValue(kFirstUseDate, m_clock.now());
}

void AppStore::requestReviewIfEligible()
{
    if (m_preferences.integer(kTotalGenerationCount) < kReviewMinimumGenerations)
        return;
    const QDateTime now = m_clock.now();
    const std::optional<QDateTime> firstUse = m_preferences.date(kFirstUseDate);
    if (!firstUse || firstUse->secsTo(now) < kReviewFirstUseAgeSeconds)
        return;
    const std::optional<QDateTime> lastPrompt = m_preferences.date(kLastReviewPromptDate);
    if (lastPrompt && lastPrompt->secsTo(now) < kReviewRepeatSeconds)
        return;
    m_preferences.setValue(kLastReviewPromptDate, now);
    m_clock.runAfter(kReviewDelay, this, [this] {
        ++m_reviewRequestTrigger;
        Q_EMIT reviewRequestTriggerChanged();
    });
}

// ---- Version migration -----------------------------------------------------------------

void AppStore::checkAppVersion()
{
    QString version = m_applicationInfo.shortVersion();
    if (version.isNull())
        version = u"0"_s;
    if (m_preferences.string(kLastAppVersion) == version)
        return;
    migrateDefaultActions();
    m_preferences.setValue(kLastAppVersion, version);
}

void AppStore::migrateDefaultActions()
{
    DefaultActionMigration migration = model::migrateDefaultActions(
        m_groups, m_preferences.stringList(kSeenDefaultActions), defaultTileGroups(), libraryCategories());
    m_preferences.setValue(kSeenDefaultActions, migration.seenDefaultActions);
    if (migration.changed)
        setGroups(migration.groups);
}

} // namespace quillmere::model
