/*
 * Simulates one computer for store tests by building an AppStore over the machine's own fake
 * preferences, sync store, login item and version info plus a clock shared with other machines.
 * The store can be quit and started again while the preferences survive, as across launches.
 * install writes the preference keys an existing installation would hold, and the stored and
 * synced readers decode those keys back from the preferences or from the shared cloud for
 * assertions.
 */
#include "StoreMachine.h"

#include "model/RecordCoding.h"

#include <stdexcept>

namespace quillmere::testing {

using namespace quillmere::model;

using namespace Qt::Literals::StringLiterals;

// The cloud pointer is shared, so machines given the same cloud see each other's synced values;
// the clock is held by reference and must outlive the machine.
StoreMachine::StoreMachine(std::shared_ptr<platform::FakeSyncCloud> cloud, platform::ManualClock &clock)
    : syncStore(std::move(cloud)), m_clock(clock)
{
}

StoreMachine::~StoreMachine() = default;

AppStore &StoreMachine::start()
{
    // Destroying the running store first means two stores never work on the same preferences at
    // once.
    quit();
    // The services refer to this machine's members, and m_store is declared last so it is
    // destroyed before any of them.
    m_store =
        std::make_unique<AppStore>(AppStore::Services{preferences, syncStore, autostart, applicationInfo, m_clock});
    return *m_store;
}

void StoreMachine::quit()
{
    m_store.reset();
}

AppStore &StoreMachine::store() const
{
    // Calling this before start or after quit is a test error, reported by throwing rather than by
    // returning a null reference.
    if (!m_store)
        throw std::logic_error("the application was not started on this machine");
    return *m_store;
}

void StoreMachine::install(const QList<TileGroup> &groups, const QList<CustomPrompt> &prompts, bool sync)
{
    preferences.setValue(u"tileGroups"_s, encodeTileGroups(groups));
    preferences.setValue(u"customPrompts"_s, encodeCustomPrompts(prompts));
    // Recording the application's own short version makes the store treat the installation as
    // already at this version.
    preferences.setValue(u"lastAppVersion"_s, applicationInfo.shortVersion());
    preferences.setValue(u"onboardingCompleted"_s, true);
    preferences.setValue(u"iCloudSync"_s, sync);
}

std::optional<QList<TileGroup>> StoreMachine::storedGroups() const
{
    const auto data = preferences.data(u"tileGroups"_s);
    // A missing key yields nullopt; a present one passes through whatever decodeTileGroups
    // returns.
    return data ? decodeTileGroups(*data) : std::nullopt;
}

std::optional<QList<CustomPrompt>> StoreMachine::storedPrompts() const
{
    const auto data = preferences.data(u"customPrompts"_s);
    return data ? decodeCustomPrompts(*data) : std::nullopt;
}

std::optional<QList<TileGroup>> syncedGroups(const platform::FakeSyncCloud &cloud)
{
    const QVariant value = cloud.values.value(u"tileGroups"_s);
    // Only a QByteArray value is decoded; a missing key gives an invalid QVariant and any other
    // type also yields nullopt.
    return value.metaType() == QMetaType::fromType<QByteArray>() ? decodeTileGroups(value.toByteArray()) : std::nullopt;
}

std::optional<QList<CustomPrompt>> syncedPrompts(const platform::FakeSyncCloud &cloud)
{
    const QVariant value = cloud.values.value(u"customPrompts"_s);
    return value.metaType() == QMetaType::fromType<QByteArray>() ? decodeCustomPrompts(value.toByteArray())
                                                                 : std::nullopt;
}

} // namespace quillmere::testing
