/*
 * Opens URLs with the desktop's handler through QDesktopServices and reports its success.
 */
#include "DesktopUrlOpener.h"

#include <QDesktopServices>

namespace quillmere::platform {

bool DesktopUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace quillmere::platform
