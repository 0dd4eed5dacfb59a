#pragma once

#include "platform/UrlOpener.h"

namespace quillmere::platform {

// The desktop's handler for the URL's scheme (xdg-open underneath).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override;
};

} // namespace quillmere::platform
