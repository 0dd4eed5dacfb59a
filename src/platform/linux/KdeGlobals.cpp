/*
 * Keeps the [KDE] AnimationDurationFactor of one kdeglobals file current. The constructor watches
 * the file's folder, and later the file itself, and sends every notice to reload. reload re-reads
 * and parses the whole text, then emits changed only when the factor differs from the one held.
 */
#include "KdeGlobals.h"

#include "DesktopSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace quillmere::platform {

KdeGlobals::KdeGlobals(QString filePath, QObject *parent) : QObject(parent), m_filePath(std::move(filePath))
{
    // KDE replaces the file when it writes it, and the file may not exist yet: the folder's
    // notices catch both.
    m_watcher.addPath(QFileInfo(m_filePath).absolutePath());
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &KdeGlobals::reload);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &KdeGlobals::reload);
    reload();
}

QString KdeGlobals::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/kdeglobals"_s;
}

std::optional<double> KdeGlobals::animationDurationFactorIn(QStringView text)
{
    bool inKdeGroup = false;
    std::optional<double> factor;
    // Lines are scanned in order, so a later AnimationDurationFactor line in a [KDE] group
    // replaces an earlier one; any other group header ends the KDE group.
    for (QStringView line : text.tokenize(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inKdeGroup = line == u"[KDE]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inKdeGroup || equals < 0 || line.first(equals).trimmed() != u"AnimationDurationFactor")
            continue;
        factor = numberSetting(line.sliced(equals + 1).toString());
    }
    return factor;
}

void KdeGlobals::reload()
{
    // A file that appears later, or has been replaced, is missing from the watcher's file list, so
    // it is added again here whenever it exists.
    if (QFileInfo::exists(m_filePath) && !m_watcher.files().contains(m_filePath))
        m_watcher.addPath(m_filePath);
    std::optional<double> factor;
    QFile file(m_filePath);
    // A missing or unreadable file leaves the factor empty, which emits changed if a factor was
    // held before.
    if (file.open(QIODevice::ReadOnly))
        factor = animationDurationFactorIn(QString::fromUtf8(file.readAll()));
    if (factor == m_animationDurationFactor)
        return;
    m_animationDurationFactor = factor;
    Q_EMIT changed();
}

} // namespace quillmere::platform
