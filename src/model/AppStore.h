#pragma once

#include "AppTypes.h"
#include "CustomPrompt.h"
#include "ReviewCounter.h"
#include "StoredValues.h"
#include "SyncMirror.h"
#include "TileGroup.h"
#include "TilesAndPrompts.h"
#include "VersionMigration.h"

#include <QObject>

#include <optional>

namespace quillmere::platform {
class ApplicationInfo;
class Clock;
class Autostart;
class Preferences;
class SyncStore;
} // namespace quillmere::platform

namespace quillmere::model {

// The user's writing tools and app-wide switches while the application runs: loaded from the
// preferences at start, written back on every change, mirrored through the sync store when the
// user switched sync on, and brought in line with the built-in tools after an update.
class AppStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<quillmere::model::TileGroup> groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(QList<quillmere::model::CustomPrompt> customPrompts READ customPrompts WRITE setCustomPrompts NOTIFY
                   customPromptsChanged)
    Q_PROPERTY(quillmere::model::AppTheme appTheme READ appTheme WRITE setAppTheme NOTIFY appThemeChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool syncEnabled READ syncEnabled WRITE setSyncEnabled NOTIFY syncEnabledChanged)
    Q_PROPERTY(bool onboardingCompleted READ onboardingCompleted WRITE setOnboardingCompleted NOTIFY
                   onboardingCompletedChanged)
    // Changes only through refreshSyncFolderStatus().
    Q_PROPERTY(bool hasSyncFolder READ hasSyncFolder NOTIFY hasSyncFolderChanged)
    Q_PROPERTY(int reviewRequestTrigger READ reviewRequestTrigger NOTIFY reviewRequestTriggerChanged)

public:
    struct Services {
        platform::Preferences &preferences;
        platform::SyncStore &syncStore;
        platform::Autostart &autostart;
        platform::ApplicationInfo &applicationInfo;
        platform::Clock &clock;
    };

    // Loads everything, runs the version migration and, with sync on, pulls the synced values.
    explicit AppStore(Services services, QObject *parent = nullptr);
    ~AppStore() override;

    [[nodiscard]] const QList<TileGroup> &groups() const { return m_groups; }
    void setGroups(const QList<TileGroup> &groups);
    [[nodiscard]] const QList<CustomPrompt> &customPrompts() const { return m_customPrompts; }
    void setCustomPrompts(const QList<CustomPrompt> &prompts);
    [[nodiscard]] AppTheme appTheme() const { return m_appTheme; }
    void setAppTheme(AppTheme theme);
    [[nodiscard]] bool launchAtLogin() const { return m_launchAtLogin; }
    void setLaunchAtLogin(bool launch);
    [[nodiscard]] bool syncEnabled() const { return m_sync.isEnabled(); }
    void setSyncEnabled(bool sync);
    [[nodiscard]] bool onboardingCompleted() const { return m_onboardingCompleted; }
    void setOnboardingCompleted(bool completed);
    [[nodiscard]] bool hasSyncFolder() const { return m_sync.hasSyncFolder(); }
    [[nodiscard]] int reviewRequestTrigger() const { return m_review.trigger(); }

    // The tiles the panel shows: enabled tiles of all groups, stably sorted by sortOrder.
    [[nodiscard]] QList<AITile> enabledTiles() const;
    // The custom prompt with this id; null when there is none (valid until the prompts change).
    [[nodiscard]] const CustomPrompt *customPrompt(const QUuid &promptId) const;
    [[nodiscard]] bool containsTileWithAction(const QString &action) const;
    [[nodiscard]] bool containsTileWithPrompt(const QString &prompt) const;
    void removeTilesWithAction(const QString &action);
    void removeTilesWithPrompt(const QString &prompt);

    void setAddedToKeyboard(bool added, const QUuid &promptId);
    void addCustomPromptTile(const CustomPrompt &prompt);
    void removeCustomPromptTile(const CustomPrompt &prompt);
    void updateCustomPrompt(const QUuid &promptId, const QString &name, const QString &prompt,
                            const std::optional<QStringList> &actionCodes,
                            const std::optional<QString> &sourceLanguage);
    void deleteCustomPrompt(const QUuid &promptId);
    void reorderTiles(const QList<QUuid> &ids);

    // Called in this order after each successful generation.
    void recordGeneration();
    void requestReviewIfEligible();

    void refreshSyncFolderStatus();
    // Another machine changed the synced values; they are adopted on the next turn of the event loop.
    void syncStoreDidChange();

Q_SIGNALS:
    void groupsChanged();
    void customPromptsChanged();
    void appThemeChanged();
    void launchAtLoginChanged();
    void syncEnabledChanged();
    void onboardingCompletedChanged();
    void hasSyncFolderChanged();
    void reviewRequestTriggerChanged();

private:
    void load();
    void applyAutostart();
    void checkAppVersion();
    void adoptSynced(const SyncMirror::Values &values);

    platform::Autostart &m_autostart;

    QList<TileGroup> m_groups;
    QList<CustomPrompt> m_customPrompts;
    AppTheme m_appTheme = AppTheme::system;
    bool m_launchAtLogin = false;
    bool m_onboardingCompleted = false;

    StoredValues m_stored;
    SyncMirror m_sync;
    TilesAndPrompts m_tools;
    ReviewCounter m_review;
    VersionMigration m_versions;
};

} // namespace quillmere::model
