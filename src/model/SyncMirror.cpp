/*
 * Keeps the synced values in step between this machine and the sync store. Local saves go out
 * through the push methods, which send only while sync is on, a sync folder exists and no adoption
 * is running. Changes from other machines arrive as the sync store's signal, are read back on a
 * later turn of the event loop and are handed to the adopt callback, with pushing blocked for its
 * duration so the adopted values are not echoed back.
 */
#include "SyncMirror.h"

#include "RecordCoding.h"
#include "StoreKeys.h"

#include "platform/Clock.h"
#include "platform/SyncStore.h"

#include <QScopedValueRollback>

namespace quillmere::model {

using namespace std::chrono_literals;

SyncMirror::SyncMirror(platform::SyncStore &syncStore, platform::Clock &clock, Adopt adopt)
    : m_syncStore(syncStore), m_clock(clock), m_adopt(std::move(adopt)), m_hasSyncFolder(syncStore.hasAccount())
{
}

void SyncMirror::refreshSyncFolderStatus()
{
    // Losing the account only updates the flag; the existing connection to the sync store stays.
    const bool hasAccount = m_syncStore.hasAccount();
    if (hasAccount == m_hasSyncFolder)
        return;
    m_hasSyncFolder = hasAccount;
    Q_EMIT hasSyncFolderChanged();
    // A sync folder chosen while running must be followed from now on, not only after a restart.
    if (hasAccount)
        observeSyncStore();
}

void SyncMirror::start(bool hasLocalGroups)
{
    // This machine keeps its own values once it has any; an empty remote list is no values.
    if (m_enabled && m_hasSyncFolder && !hasLocalGroups) {
        const Values remote = remoteValues();
        // The prompts and theme are adopted only together with a non-empty group list; a remote
        // store without groups leaves all local values alone.
        if (remote.groups && !remote.groups->isEmpty())
            adopt(remote);
    }
    if (m_hasSyncFolder)
        observeSyncStore();
}

bool SyncMirror::canPush() const
{
    return m_enabled && m_hasSyncFolder && !m_isAdopting;
}

void SyncMirror::push(const QString &key, const QVariant &value)
{
    if (canPush())
        m_syncStore.setValue(key, value);
}

void SyncMirror::pushGroups(const QByteArray &data)
{
    push(StoreKeys::tileGroups, data);
}

void SyncMirror::pushCustomPrompts(const QByteArray &data)
{
    push(StoreKeys::customPrompts, data);
}

void SyncMirror::pushAppTheme(AppTheme theme)
{
    push(StoreKeys::appTheme, rawValue(theme));
}

void SyncMirror::pushAll(const QList<TileGroup> &groups, const QList<CustomPrompt> &prompts, AppTheme theme)
{
    // Checked once here so that nothing is encoded when nothing would be sent.
    if (!canPush())
        return;
    pushGroups(encodeTileGroups(groups));
    pushCustomPrompts(encodeCustomPrompts(prompts));
    pushAppTheme(theme);
}

// Per key, whole-value replacement, remote over local; unreadable remote values change nothing.
SyncMirror::Values SyncMirror::remoteValues() const
{
    Values values;
    if (const auto groups = m_syncStore.data(StoreKeys::tileGroups))
        values.groups = decodeTileGroups(*groups);
    if (const auto prompts = m_syncStore.data(StoreKeys::customPrompts))
        values.customPrompts = decodeCustomPrompts(*prompts);
    // An absent theme is read as an empty string, so the result depends only on how
    // appThemeFromRawValue treats that string.
    values.appTheme = appThemeFromRawValue(m_syncStore.string(StoreKeys::appTheme).value_or(QString()));
    return values;
}

void SyncMirror::adopt(const Values &values)
{
    // The rollback restores the flag when the scope ends, even if the callback exits by an
    // exception, so pushes are never left blocked.
    const QScopedValueRollback adopting(m_isAdopting, true);
    m_adopt(values);
}

void SyncMirror::observeSyncStore()
{
    // Guards against connecting the signal twice, which would adopt each remote change twice.
    if (m_observingSyncStore)
        return;
    m_observingSyncStore = true;
    connect(&m_syncStore, &platform::SyncStore::changedExternally, this, &SyncMirror::syncStoreDidChange);
    // Asks the store to fetch after connecting, so a change that arrives from that fetch is not
    // missed.
    m_syncStore.synchronize();
}

void SyncMirror::syncStoreDidChange()
{
    if (!m_enabled)
        return;
    // The values are read when the queued call runs, not when the signal came, so several quick
    // changes each adopt the latest state.
    m_clock.runAfter(0ms, this, [this] { adopt(remoteValues()); });
}

} // namespace quillmere::model
