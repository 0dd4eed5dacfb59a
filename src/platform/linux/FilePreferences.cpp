/*
 * Keeps preferences in a QVariantMap loaded from a JSON file at construction and writes them back
 * through a dirty flag. storeValue and removeValue call markDirty, which queues at most one
 * zero-delay flush per event-loop turn. flush then encodes the map as typed JSON and replaces the
 * file. A file that cannot be opened or parsed is renamed aside; if the rename fails, writes are
 * refused while that file stays in place.
 */
#include "FilePreferences.h"

#include "AtomicFile.h"
#include "TypedValueJson.h"
#include "platform/PlatformLogging.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>

namespace quillmere::platform {

using namespace Qt::Literals::StringLiterals;

FilePreferences::FilePreferences(QString filePath, QObject *parent) : QObject(parent), m_filePath(std::move(filePath))
{
    load();
}

FilePreferences::~FilePreferences()
{
    // Writes anything still pending, since the queued single-shot timer is tied to this object and
    // never fires after it is destroyed.
    flush();
}

QString FilePreferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/quillmere/preferences.json"_s;
}

void FilePreferences::storeValue(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    markDirty();
}

void FilePreferences::removeValue(const QString &key)
{
    // Only a removal that found the key counts as a change, so removing a missing key queues no
    // write.
    if (m_values.remove(key) > 0)
        markDirty();
}

void FilePreferences::markDirty()
{
    m_dirty = true;
    // Changes made in one turn share one write: for example, three storeValue calls in a row queue
    // a single flush.
    if (m_writeScheduled)
        return;
    m_writeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_writeScheduled = false;
        flush();
    });
}

bool FilePreferences::flush()
{
    if (!m_dirty)
        return true;
    QString error;
    if (writeFile(&error)) {
        m_dirty = false;
        m_lastError.clear();
        return true;
    }
    // The values stay in memory and dirty: the next change (or flush) tries again.
    m_lastError = error;
    qCWarning(lcPlatform).noquote() << "preferences not saved:" << error;
    Q_EMIT writeFailed(error);
    return false;
}

bool FilePreferences::writeFile(QString *error) const
{
    // Checked on every write, so once the unreadable file is gone from the path, saving resumes.
    if (m_unreadableFileInPlace && QFileInfo::exists(m_filePath)) {
        *error = u"the unreadable preferences file %1 is in the way"_s.arg(m_filePath);
        return false;
    }
    QJsonObject root;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        root.insert(it.key(), TypedValueJson::encode(it.value()));
    // The parent folder is created first; the file is then written with owner read and write
    // permissions only.
    return makeParentFolder(m_filePath, error) &&
           replaceFileAtomically(m_filePath, QJsonDocument(root).toJson(QJsonDocument::Indented),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner, error);
}

void FilePreferences::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(file.errorString());
        return;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    file.close();
    // A parse error and a top-level value that is not an object are both treated as unreadable and
    // moved aside.
    if (parseError.error != QJsonParseError::NoError) {
        moveAside(parseError.errorString());
        return;
    }
    if (!document.isObject()) {
        moveAside(u"not a JSON object"_s);
        return;
    }

    const QJsonObject root = document.object();
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        QString whyNot;
        // Entries that fail to decode are skipped one at a time, so one bad key does not lose the
        // others.
        if (const auto value = TypedValueJson::decode(it.value(), &whyNot))
            m_values.insert(it.key(), *value);
        else
            qCWarning(lcPlatform).noquote()
                << "skipped the preference" << it.key() << "in" << m_filePath << "-" << whyNot;
    }
}

// Keeps the unreadable file for the user (or a support request) and lets the application start afresh.
void FilePreferences::moveAside(const QString &reason)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmsszzz'Z'"_s);
    QString aside = m_filePath + u".corrupt-"_s + stamp;
    // When a file with the same millisecond stamp exists, the suffixes -2, -3 and so on are tried
    // until a free name is found.
    for (int attempt = 2; QFileInfo::exists(aside); ++attempt)
        aside = m_filePath + u".corrupt-"_s + stamp + u'-' + QString::number(attempt);

    const QString problem = u"preferences file %1 could not be read (%2)"_s.arg(m_filePath, reason);
    if (QFile::rename(m_filePath, aside)) {
        qCWarning(lcPlatform).noquote() << problem << "- moved it to" << aside << "and started with empty preferences";
        return;
    }
    // The in-memory values start empty but are never saved over the file that could not be read.
    m_unreadableFileInPlace = true;
    qCWarning(lcPlatform).noquote() << problem << "nor moved aside; started with empty preferences that will not be"
                                    << "saved over it";
}

} // namespace quillmere::platform
