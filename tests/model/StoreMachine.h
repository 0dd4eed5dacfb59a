#pragma once

#include "model/AppStore.h"

#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/FakeAutostart.h"
#include "platform/fake/FakeSyncStore.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryPreferences.h"

#include <memory>

namespace quillmere::testing {

using namespace quillmere::model;

// One computer: its preferences, its view of the shared sync cloud, its login item and
// version, and the application store when the application runs on it.
class StoreMachine {
public:
    StoreMachine(std::shared_ptr<platform::FakeSyncCloud> cloud, platform::ManualClock &clock);
    ~StoreMachine();

    // Starts the application, or quits and starts it again on the same preferences.
    AppStore &start();
    void quit();
    [[nodiscard]] AppStore &store() const;

    // An installation already at this version holding these values, sync on or off.
    void install(const QList<TileGroup> &groups, const QList<CustomPrompt> &prompts = {}, bool sync = false);

    [[nodiscard]] std::optional<QList<TileGroup>> storedGroups() const;
    [[nodiscard]] std::optional<QList<CustomPrompt>> storedPrompts() const;

    platform::MemoryPreferences preferences;
    platform::FakeSyncStore syncStore;
    platform::FakeAutostart autostart;
    platform::FakeApplicationInfo applicationInfo{QStringLiteral("2.0")};

private:
    platform::ManualClock &m_clock;
    std::unique_ptr<AppStore> m_store;
};

// Decoded values of the shared cloud.
[[nodiscard]] std::optional<QList<TileGroup>> syncedGroups(const platform::FakeSyncCloud &cloud);
[[nodiscard]] std::optional<QList<CustomPrompt>> syncedPrompts(const platform::FakeSyncCloud &cloud);

} // namespace quillmere::testing
