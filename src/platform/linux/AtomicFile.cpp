#include "AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quillmere::platform {

using namespace Qt::Literals::StringLiterals;

bool replaceFileAtomically(const QString &path, const QByteArray &contents, QFileDevice::Permissions permissions,
                           QString *error)
{
    QSaveFile file(path);
    // Cancelling drops the temporary file, so on any failure the file at path stays as it was.
    const auto failed = [&](const QString &step) {
        *error = u"could not %1 %2: %3"_s.arg(step, QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(u"open"_s);
    // Set on the temporary file, so the data is never readable by others, not even for a moment.
    if (!file.setPermissions(permissions))
        return failed(u"set the permissions of"_s);
    // A short write counts as failure; it is never committed.
    if (file.write(contents) != contents.size())
        return failed(u"write"_s);
    if (!file.commit())
        return failed(u"save"_s);
    return true;
}

bool makeParentFolder(const QString &filePath, QString *error)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (QDir().mkpath(folder))
        return true;
    *error = u"could not create the folder %1"_s.arg(QDir::toNativeSeparators(folder));
    return false;
}

} // namespace quillmere::platform
