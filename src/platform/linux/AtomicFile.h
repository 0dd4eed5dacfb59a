#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace quillmere::platform {

// Replaces the file at `path` with `contents` in one step: readers (and a process that dies midway)
// see the old file or the new one, never a mix. The folder must exist. Returns false with a
// readable reason in *error.
bool replaceFileAtomically(const QString &path, const QByteArray &contents, QFileDevice::Permissions permissions,
                           QString *error);

// Makes the folder that will hold `filePath`; false with the reason in *error.
bool makeParentFolder(const QString &filePath, QString *error);

} // namespace quillmere::platform
