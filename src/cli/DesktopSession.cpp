/*
 * Builds a DesktopSession on this desktop's platform services, or returns the problem text when
 * those services cannot be created.
 */
#include "DesktopSession.h"

namespace quillmere::cli {

std::variant<std::unique_ptr<DesktopSession>, QString> DesktopSession::create()
{
    auto services = platform::DesktopServices::create();
    if (auto *problem = std::get_if<QString>(&services))
        return *problem;
    return std::make_unique<DesktopSession>(std::move(std::get<platform::DesktopServices>(services)));
}

} // namespace quillmere::cli
