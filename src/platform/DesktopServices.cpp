#include "DesktopServices.h"

#include "fake/MemoryPasteboard.h"
#include "fake/RecordingKeySynthesizer.h"
#include "fake/ScriptedAccessibility.h"
#include "fake/ScriptedWorkspace.h"

using namespace Qt::StringLiterals;

namespace quillmere::platform {

std::variant<DesktopServices, QString> DesktopServices::create()
{
    return u"This desktop's clipboard and keyboard cannot be reached yet."_s;
}

DesktopServices DesktopServices::createFakes()
{
    DesktopServices services;
    services.pasteboard = std::make_unique<MemoryPasteboard>();
    services.accessibility = std::make_unique<ScriptedAccessibility>();
    services.keySynthesizer = std::make_unique<RecordingKeySynthesizer>();
    services.workspace = std::make_unique<ScriptedWorkspace>();
    return services;
}

} // namespace quillmere::platform
