// Start-up cost of a large store after an update, and one drag-and-drop reorder over it.
//
//   build-h3/bench/store/store_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "model/AppStore.h"
#include "model/DefaultTiles.h"
#include "model/LibraryCatalogue.h"
#include "model/RecordCoding.h"

#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/FakeAutostart.h"
#include "platform/fake/FakeSyncStore.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryPreferences.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere;
using namespace Qt::Literals::StringLiterals;

// The groups and tiles per group give 20 × 50 = 1,000 stored tiles.
constexpr int kGroups = 20;
constexpr int kTilesPerGroup = 50;
constexpr int kCustomPrompts = 200;

// Tiles the migration keeps, as the previous version saved them: built-in, library and
// custom_ ones, in rotation.
QList<model::AITile> knownTiles(const QList<model::CustomPrompt> &prompts)
{
    // The list starts from the first default group's tiles, then adds one tile per library prompt
    // and one per custom prompt.
    QList<model::AITile> tiles = model::defaultTileGroups().first().tiles;
    for (const model::LibraryCategory &category : model::libraryCategories()) {
        for (const model::LibraryPrompt &prompt : category.prompts) {
            model::AITile tile;
            tile.title = prompt.name;
            tile.icon = prompt.icon;
            tile.color = u"#4A78E0"_s;
            tile.action = prompt.action;
            tiles.append(tile);
        }
    }
    for (const model::CustomPrompt &prompt : prompts) {
        model::AITile tile;
        tile.title = prompt.name;
        tile.icon = u"wand.and.sparkles.inverse"_s;
        tile.prompt = prompt.prompt;
        tile.color = u"#00A3A3"_s;
        // The tile's action comes from the prompt's tileAction, which ties each custom tile to its
        // prompt's id.
        tile.action = prompt.tileAction();
        tile.actionCodes = prompt.actionCodes;
        tiles.append(tile);
    }
    return tiles;
}

// The encoded bytes are kept next to the preferences that hold them, so the decode and encode
// benchmarks use the very bytes the store loads.
struct LargeStore {
    QByteArray groups;
    QByteArray prompts;
    QVariantMap preferences;
};

// 1,000 tiles in 20 groups and 200 custom prompts, stored by the previous version: every tenth
// tile carries a stale title, so the update migration has something to refresh and save.
const LargeStore &largeStore()
{
    // The immediately invoked lambda runs once, so all benchmarks share one data set. Its ids are
    // random, so they differ between runs but stay fixed within a run.
    static const LargeStore store = [] {
        QList<model::CustomPrompt> prompts;
        for (int i = 0; i < kCustomPrompts; ++i) {
            model::CustomPrompt prompt;
            prompt.id = QUuid::createUuid();
            prompt.name = u"Prompt %1"_s.arg(i);
            prompt.prompt = u"Rewrite the text in the style number %1, keeping its meaning."_s.arg(i);
            prompt.actionCodes = QStringList{u"concise"_s, u"translate_de"_s};
            prompt.isAddedToKeyboard = true;
            prompts.append(prompt);
        }
        const QList<model::AITile> known = knownTiles(prompts);
        QList<model::TileGroup> groups;
        qint64 sortOrder = 0;
        for (int g = 0; g < kGroups; ++g) {
            model::TileGroup group{QUuid::createUuid(), u"Group %1"_s.arg(g), u"star.fill"_s, {}, g};
            for (int t = 0; t < kTilesPerGroup; ++t) {
                // The index g × 50 + t runs from 0 to 999 and wraps by the size of known. For
                // example, g = 2 and t = 3 picks template 103. When known is shorter, templates
                // repeat, but each copy gets a fresh id.
                model::AITile tile = known.at((g * kTilesPerGroup + t) % known.size());
                tile.id = QUuid::createUuid();
                // Tiles with t of 0, 10, 20, 30 and 40 get a stale title: five per group, 100 in
                // all.
                if (t % 10 == 0)
                    tile.title = u"Stale title"_s;
                // The sort order counts across groups, so the 1,000 tiles carry 0 to 999.
                tile.sortOrder = sortOrder++;
                // Tiles with t of 0, 7, …, 49 are disabled: eight per group.
                tile.isEnabled = t % 7 != 0;
                group.tiles.append(tile);
            }
            groups.append(group);
        }
        LargeStore result;
        result.groups = model::encodeTileGroups(groups);
        result.prompts = model::encodeCustomPrompts(prompts);
        // lastAppVersion "1.0" differs from the "2.0" that Machine's application info reports.
        // That difference is what puts BM_LoadStore's argument-1 case on the migration path.
        result.preferences = {
            {u"tileGroups"_s, result.groups}, {u"customPrompts"_s, result.prompts},
            {u"lastAppVersion"_s, u"1.0"_s},  {u"onboardingCompleted"_s, true},
            {u"iCloudSync"_s, true},
        };
        return result;
    }();
    return store;
}

// The platform side of one machine; the store is made by each benchmark.
struct Machine {
    platform::MemoryPreferences preferences;
    platform::FakeSyncStore syncStore;
    platform::FakeAutostart autostart;
    // This version is compared against the stored lastAppVersion.
    platform::FakeApplicationInfo applicationInfo{u"2.0"_s};
    platform::ManualClock clock;

    model::AppStore::Services services() { return {preferences, syncStore, autostart, applicationInfo, clock}; }
};

void BM_DecodeStoredValues(benchmark::State &state)
{
    const LargeStore &store = largeStore();
    for (auto _ : state) {
        // DoNotOptimize keeps both decode results alive, so neither call can be dropped as unused.
        benchmark::DoNotOptimize(model::decodeTileGroups(store.groups));
        benchmark::DoNotOptimize(model::decodeCustomPrompts(store.prompts));
    }
    // Bytes processed per iteration are both encoded values together.
    state.SetBytesProcessed(state.iterations() * (store.groups.size() + store.prompts.size()));
}
BENCHMARK(BM_DecodeStoredValues)->Unit(benchmark::kMillisecond);

void BM_EncodeGroups(benchmark::State &state)
{
    // Decoding happens once outside the loop, so only encoding is timed.
    const QList<model::TileGroup> groups = *model::decodeTileGroups(largeStore().groups);
    for (auto _ : state)
        benchmark::DoNotOptimize(model::encodeTileGroups(groups));
}
BENCHMARK(BM_EncodeGroups)->Unit(benchmark::kMillisecond);

// Argument 1: the stored version differs, so the migration runs (the case to keep under 5 ms);
// argument 0: same version, load only.
void BM_LoadStore(benchmark::State &state)
{
    const bool migrate = state.range(0) != 0;
    QVariantMap stored = largeStore().preferences;
    // Storing "2.0" matches the application info, so construction only loads.
    if (!migrate)
        stored.insert(u"lastAppVersion"_s, u"2.0"_s);
    Machine machine;
    int writes = 0;
    for (auto _ : state) {
        // The stored values are restored each iteration under paused timing. Without this, the
        // migration's own save of lastAppVersion in the first iteration would turn every later
        // iteration into a plain load.
        state.PauseTiming();
        machine.preferences.replaceStoredValues(stored);
        const int writesBefore = machine.preferences.writeCount();
        state.ResumeTiming();

        // Only construction is timed here. The store is destroyed at the end of the loop body
        // after timing resumes, so its destruction is timed too.
        model::AppStore store(machine.services());
        benchmark::DoNotOptimize(store.groups().size());

        state.PauseTiming();
        // Only the last iteration's write count survives the loop and is reported.
        writes = machine.preferences.writeCount() - writesBefore;
        state.ResumeTiming();
    }
    // With the migration: lastAppVersion, seenDefaultActions and the refreshed groups.
    state.counters["writes"] = writes;
}
BENCHMARK(BM_LoadStore)->ArgName("migrate")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ReorderTiles(benchmark::State &state)
{
    Machine machine;
    // The store is built from the previous version's data, so the one-off migration happens here,
    // outside timing.
    machine.preferences.replaceStoredValues(largeStore().preferences);
    model::AppStore store(machine.services());
    QList<QUuid> forward;
    // The forward list holds every tile id in the store's group order, across all groups.
    for (const model::TileGroup &group : store.groups()) {
        for (const model::AITile &tile : group.tiles)
            forward.append(tile.id);
    }
    const QList<QUuid> backward(forward.crbegin(), forward.crend());
    // flip starts true, so the first call applies the reversed order and differs from the loaded
    // one.
    bool flip = true;
    for (auto _ : state) {
        // Alternating orders, so that every call moves every tile and saves.
        store.reorderTiles(flip ? backward : forward);
        flip = !flip;
    }
    // This is the number of ids passed to each reorder call.
    state.counters["tiles"] = static_cast<double>(forward.size());
}
BENCHMARK(BM_ReorderTiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // benchmark::Initialize has already removed its own flags from argc and argv before
    // QCoreApplication sees them.
    QCoreApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
