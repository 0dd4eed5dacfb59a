#pragma once

#include "AppTypes.h"
#include "CustomPrompt.h"
#include "TileGroup.h"

#include <QObject>

#include <functional>
#include <optional>

namespace quillmere::platform {
class Clock;
class SyncStore;
} // namespace quillmere::platform

namespace quillmere::model {

// Mirrors the synced values (tile groups, custom prompts, theme) into the sync store while the
// user has sync on and a sync folder, and hands over the values the user's other machines wrote.
class SyncMirror : public QObject {
    Q_OBJECT
public:
    // What the sync store holds; a value that is absent or unreadable there stays empty.
    struct Values {
        std::optional<QList<TileGroup>> groups;
        std::optional<QList<CustomPrompt>> customPrompts;
        std::optional<AppTheme> appTheme;
    };
    // Applies values that came from the sync store; nothing it changes is sent back meanwhile.
    using Adopt = std::function<void(const Values &)>;

    SyncMirror(platform::SyncStore &syncStore, platform::Clock &clock, Adopt adopt);

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool hasSyncFolder() const { return m_hasSyncFolder; }
    // Asks the sync store again and publishes a different answer.
    void refreshSyncFolderStatus();

    // At start: with sync on, a machine without tile groups of its own takes the synced values;
    // with a sync folder, changes made elsewhere are followed from now on.
    void start(bool hasLocalGroups);

    void pushGroups(const QByteArray &data);
    void pushCustomPrompts(const QByteArray &data);
    void pushAppTheme(AppTheme theme);
    // Switching sync on uploads everything: the local values win at that moment.
    void pushAll(const QList<TileGroup> &groups, const QList<CustomPrompt> &prompts, AppTheme theme);

    // Another machine changed the synced values; they are adopted on the next turn of the event loop.
    void syncStoreDidChange();

Q_SIGNALS:
    void hasSyncFolderChanged();

private:
    [[nodiscard]] bool canPush() const;
    void push(const QString &key, const QVariant &value);
    [[nodiscard]] Values remoteValues() const;
    void adopt(const Values &values);
    void observeSyncStore();

    platform::SyncStore &m_syncStore;
    platform::Clock &m_clock;
    Adopt m_adopt;
    bool m_enabled = false;
    bool m_hasSyncFolder = false;
    bool m_isAdopting = false;
    bool m_observingSyncStore = false;
};

} // namespace quillmere::model
