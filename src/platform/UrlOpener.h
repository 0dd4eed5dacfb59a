#pragma once

#include <QUrl>

namespace quillmere::platform {

// Opens a web page or another application's URL with the desktop's default handler.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when nothing could be started for the URL.
    virtual bool open(const QUrl &url) = 0;
};

} // namespace quillmere::platform
