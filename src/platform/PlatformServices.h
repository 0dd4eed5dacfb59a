#pragma once

#include "ApplicationBus.h"
#include "ApplicationInfo.h"
#include "Autostart.h"
#include "Clock.h"
#include "DesktopAppearance.h"
#include "Keychain.h"
#include "Notifications.h"
#include "Preferences.h"
#include "SyncStore.h"
#include "SystemLog.h"
#include "UrlOpener.h"

#include <memory>

namespace quillmere::platform {

// The platform facilities the application is built on, chosen once at start
// (createPlatformServices() in SystemPlatform.h; tests fill it with fakes).
struct PlatformServices {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<SyncStore> syncStore;
    std::unique_ptr<Autostart> autostart;
    std::unique_ptr<ApplicationInfo> applicationInfo;
    std::unique_ptr<Keychain> keychain;
    std::unique_ptr<SystemLog> systemLog;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<DesktopAppearance> desktopAppearance;
    std::unique_ptr<ApplicationBus> applicationBus;
    std::unique_ptr<Notifications> notifications;
};

} // namespace quillmere::platform
