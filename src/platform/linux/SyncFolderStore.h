#pragma once

#include "platform/SyncStore.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QSet>

namespace quillmere::platform {

// The shared key-value store kept in a folder that a sync tool (Nextcloud, Syncthing, Dropbox)
// keeps in step between the user's machines: one small JSON file per key, each replaced atomically.
// A file watcher notices what the sync tool brings in; only values that differ from what this store
// last wrote or read are announced, so its own writes stay silent.
class SyncFolderStore final : public SyncStore {
    Q_OBJECT
public:
    // An empty folder means sync is not configured.
    explicit SyncFolderStore(QString folder, QObject *parent = nullptr);

    // Switches to another folder and announces the values that differ from the old folder's.
    void setFolder(const QString &folder);
    [[nodiscard]] QString folder() const { return m_folder; }

    // A folder is configured, exists and can be written.
    [[nodiscard]] bool hasAccount() const override;
    [[nodiscard]] QVariant value(const QString &key) const override;
    // Takes bytes or text under a key of letters, digits, '_', '.' and '-'; anything else is refused.
    void setValue(const QString &key, const QVariant &value) override;
    // Re-reads the folder now.
    void synchronize() override;

    [[nodiscard]] static bool isValidKey(const QString &key);

private:
    using Values = QHash<QString, QVariant>;

    void scheduleRescan();
    void refresh(Values before);
    void readFolder();
    void watchFiles(const QStringList &files);
    [[nodiscard]] QString filePath(const QString &key) const;

    QString m_folder;
    // What this store last wrote or read, per key.
    Values m_values;
    // Keys whose file is unreadable and already reported, so a broken file warns once.
    QSet<QString> m_unreadableKeys;
    QFileSystemWatcher m_watcher;
    bool m_rescanScheduled = false;
};

} // namespace quillmere::platform
