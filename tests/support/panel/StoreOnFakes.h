#pragma once

#include "model/AppStore.h"
#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/FakeAutostart.h"
#include "platform/fake/FakeSyncStore.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryPreferences.h"

namespace quillmere::testing {

// The application store a panel reads, over in-memory platform fakes and a clock the test drives.
struct StoreOnFakes {
    platform::ManualClock clock;
    platform::MemoryPreferences preferences;
    platform::FakeSyncStore syncStore;
    platform::FakeAutostart autostart;
    platform::FakeApplicationInfo applicationInfo;
    model::AppStore store{{preferences, syncStore, autostart, applicationInfo, clock}};
};

} // namespace quillmere::testing
