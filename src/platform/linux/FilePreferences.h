#pragma once

#include "platform/Preferences.h"

#include <QObject>

namespace quillmere::platform {

// The user's preferences in one JSON file. Changes are kept in memory and written together on the
// next turn of the event loop (or by flush(), or on destruction); every write replaces the file
// atomically and leaves it readable by the user only.
class FilePreferences final : public QObject, public Preferences {
    Q_OBJECT
public:
    // Loads the file now. A file that cannot be read is moved aside, never deleted.
    explicit FilePreferences(QString filePath, QObject *parent = nullptr);
    ~FilePreferences() override;

    [[nodiscard]] static QString defaultFilePath();

    // Writes pending changes now; false when the write failed (the changes stay pending).
    bool flush();
    // Empty when the last write succeeded.
    [[nodiscard]] QString lastError() const { return m_lastError; }

Q_SIGNALS:
    void writeFailed(const QString &message);

protected:
    [[nodiscard]] QVariant storedValue(const QString &key) const override { return m_values.value(key); }
    void storeValue(const QString &key, const QVariant &value) override;
    void removeValue(const QString &key) override;

private:
    void load();
    bool writeFile(QString *error) const;
    void moveAside(const QString &reason);
    void markDirty();

    QString m_filePath;
    QVariantMap m_values;
    QString m_lastError;
    bool m_dirty = false;
    bool m_writeScheduled = false;
    // Set when an unreadable file could not be moved aside: it is never overwritten.
    bool m_unreadableFileInPlace = false;
};

} // namespace quillmere::platform
