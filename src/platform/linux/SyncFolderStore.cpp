/*
 * Mirrors a folder of per-key JSON files, each named key.json and holding its value under "value",
 * into an in-memory hash of bytes and text. Reads come from the cache, while setValue writes one
 * file atomically and updates the cache only after the write succeeds. A QFileSystemWatcher on the
 * folder and on each file schedules one deferred rescan, which rebuilds the hash from disk and
 * emits changedExternally only when the values differ. A key whose file cannot be parsed keeps its
 * last good value and is tracked in m_unreadableKeys.
 */
#include "SyncFolderStore.h"

#include "AtomicFile.h"
#include "TypedValueJson.h"
#include "platform/PlatformLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>

namespace quillmere::platform {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kValueField = u"value"_s;
const QString kSuffix = u".json"_s;

bool isSyncableValue(const QVariant &value)
{
    // Only QByteArray and QString values are stored; any other type is refused both on write and
    // on read.
    return value.metaType() == QMetaType::fromType<QByteArray>() || value.metaType() == QMetaType::fromType<QString>();
}

// Bytes and text with the same characters are different values here.
bool sameValues(const QHash<QString, QVariant> &a, const QHash<QString, QVariant> &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || other->metaType() != it->metaType() || *other != *it)
            return false;
    }
    return true;
}

std::optional<QVariant> readKeyFile(const QString &path, QString *whyNot)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *whyNot = file.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *whyNot = parseError.errorString();
        return std::nullopt;
    }
    // A document that is not an object gives an empty object here, so it fails the same way as a
    // file without the field.
    const QJsonValue json = document.object().value(kValueField);
    if (json.isUndefined()) {
        *whyNot = u"no \"value\" field"_s;
        return std::nullopt;
    }
    std::optional<QVariant> value = TypedValueJson::decode(json, whyNot);
    // A decoded value of any type other than bytes or text is rejected, with its type name in the
    // reason.
    if (value && !isSyncableValue(*value)) {
        *whyNot = u"a value of type %1 where bytes or text belong"_s.arg(QString::fromLatin1(value->typeName()));
        return std::nullopt;
    }
    return value;
}
} // namespace

SyncFolderStore::SyncFolderStore(QString folder, QObject *parent) : SyncStore(parent)
{
    // These are connected before setFolder, whose first read adds the watches.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { scheduleRescan(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { scheduleRescan(); });
    setFolder(folder);
}

void SyncFolderStore::setFolder(const QString &folder)
{
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    // A relative path is made absolute against the working directory and cleaned, so watcher paths
    // and file paths compare equal; an empty folder stays empty.
    m_folder = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    m_unreadableKeys.clear();
    // The cache is emptied before the new folder is read and the old values are passed along, so
    // changedExternally fires when the new folder holds anything different, including nothing at
    // all.
    refresh(std::exchange(m_values, {}));
}

bool SyncFolderStore::hasAccount() const
{
    if (m_folder.isEmpty())
        return false;
    const QFileInfo info(m_folder);
    return info.isDir() && info.isWritable();
}

bool SyncFolderStore::isValidKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    // Only ASCII letters, digits, '_', '.' and '-' pass, so a key never carries a path separator
    // into filePath.
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
               c == u'.' || c == u'-';
    });
}

QVariant SyncFolderStore::value(const QString &key) const
{
    return m_values.value(key);
}

void SyncFolderStore::setValue(const QString &key, const QVariant &value)
{
    if (!isValidKey(key)) {
        qCWarning(lcPlatform) << "refused the sync key" << key
                              << "- only letters, digits, '_', '.' and '-' are allowed";
        return;
    }
    if (!isSyncableValue(value)) {
        qCWarning(lcPlatform) << "refused a sync value of type" << value.typeName() << "for" << key;
        return;
    }
    if (m_folder.isEmpty()) {
        qCWarning(lcPlatform) << "no sync folder is configured; not syncing" << key;
        return;
    }
    // Rewriting an unchanged value would only make the sync tool send it around again; an unreadable
    // file is rewritten all the same.
    const auto known = m_values.constFind(key);
    if (known != m_values.cend() && known->metaType() == value.metaType() && *known == value &&
        !m_unreadableKeys.contains(key))
        return;

    const QJsonObject file{{kValueField, TypedValueJson::encode(value)}};
    QString error;
    // The file is readable and writable only by its owner.
    if (!replaceFileAtomically(filePath(key), QJsonDocument(file).toJson(QJsonDocument::Compact),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error)) {
        qCWarning(lcPlatform).noquote() << "could not sync" << key << "-" << error;
        return;
    }
    // The cache changes only after a successful write, so the rescan that the write's own watch
    // notice schedules compares against the new value and finds no outside change.
    m_values.insert(key, value);
    m_unreadableKeys.remove(key);
}

void SyncFolderStore::synchronize()
{
    refresh(m_values);
}

void SyncFolderStore::scheduleRescan()
{
    // The sync tool often touches several files at once: one re-read covers them all.
    if (m_rescanScheduled)
        return;
    m_rescanScheduled = true;
    // The flag is cleared before reading, so a notice that arrives during the read schedules
    // another rescan; with this object as context, the call is dropped if the object is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        m_rescanScheduled = false;
        refresh(m_values);
    });
}

// before is taken by value because readFolder replaces m_values, which synchronize and the rescan
// pass in.
void SyncFolderStore::refresh(Values before)
{
    readFolder();
    if (!sameValues(before, m_values))
        Q_EMIT changedExternally();
}

void SyncFolderStore::readFolder()
{
    // A folder that is missing for now (an unmounted drive) says nothing about the values: keep them.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return;
    if (!m_watcher.directories().contains(m_folder))
        m_watcher.addPath(m_folder);

    const QDir dir(m_folder);
    QStringList files;
    QStringList keys;
    // Hidden files are listed too; a file whose name without .json is not a valid key is neither
    // read nor watched.
    for (const QString &name : dir.entryList({u"*"_s + kSuffix}, QDir::Files | QDir::Hidden)) {
        const QString key = name.chopped(kSuffix.size());
        if (isValidKey(key)) {
            keys.append(key);
            files.append(dir.filePath(name));
        }
    }
    // Watched before reading, so a change made while reading is not missed.
    watchFiles(files);

    // A file that has disappeared has no entry in found, so its key drops out of the values.
    Values found;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        QString whyNot;
        if (const auto read = readKeyFile(files.at(i), &whyNot)) {
            found.insert(key, *read);
            m_unreadableKeys.remove(key);
            continue;
        }
        // Most likely half-written by the sync tool: keep the last good value until the file is whole.
        if (const auto known = m_values.constFind(key); known != m_values.cend())
            found.insert(key, *known);
        // Warns once per key, until that key's file reads cleanly again.
        if (!m_unreadableKeys.contains(key)) {
            m_unreadableKeys.insert(key);
            qCWarning(lcPlatform).noquote() << "ignored the unreadable sync file" << files.at(i) << "-" << whyNot;
        }
    }
    m_values = found;
}

// Watches are renewed on every read: a file the sync tool replaced is a new file, and a watch on
// the old one would never fire again.
void SyncFolderStore::watchFiles(const QStringList &files)
{
    // Only file watches are renewed here; the folder watch stays.
    const QStringList watched = m_watcher.files();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    if (!files.isEmpty())
        m_watcher.addPaths(files);
}

QString SyncFolderStore::filePath(const QString &key) const
{
    // For folder /data/sync and key theme this gives /data/sync/theme.json.
    return m_folder + u'/' + key + kSuffix;
}

} // namespace quillmere::platform
