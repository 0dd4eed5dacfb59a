#pragma once

#include <QString>

#include <optional>

class QMimeData;

namespace quillmere::platform {

// The plain text a clipboard or selection holds; none when it holds no text (a list of files is
// not text here, though Qt would offer it as such).
std::optional<QString> plainTextOf(const QMimeData *data);

} // namespace quillmere::platform
