/*
 * Returns QMimeData::text() only for non-null data that declares text/plain, with or without the
 * UTF-8 charset; otherwise none.
 */
#include "MimeDataText.h"

#include <QMimeData>

namespace quillmere::platform {

std::optional<QString> plainTextOf(const QMimeData *data)
{
    if (!data ||
        !(data->hasFormat(QStringLiteral("text/plain")) || data->hasFormat(QStringLiteral("text/plain;charset=utf-8"))))
        return std::nullopt;
    return data->text();
}

} // namespace quillmere::platform
