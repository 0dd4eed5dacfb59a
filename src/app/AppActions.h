#pragma once

#include <QLatin1StringView>

// The actions the running application answers to from other programs (quillmere-cli, the desktop
// entry's actions); the names travel on the session bus.
namespace quillmere::app::actions {
inline constexpr QLatin1StringView panel{"panel"};
inline constexpr QLatin1StringView dictate{"dictate"};
} // namespace quillmere::app::actions
