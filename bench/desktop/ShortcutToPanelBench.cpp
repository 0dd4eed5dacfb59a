// From the key press to the panel's first frame, as the X server sees it, in the running
// application. Run on the headless desktop:
//   tests/support/with-desktop.sh build/bench/desktop/shortcut_to_panel_bench
//
// The benchmark presses Super+W through XTest and waits for the first damage the X server reports
// in the top half of the screen around its centre, where the panel opens; Escape closes it before
// the next press. The baseline is the floor of the same measure: this process grabs a chord of its
// own and, on its press, maps a window whose background the server paints.
//
// It also reports the application's memory idle in the tray (from /proc/PID/smaps_rollup, in MiB)
// before the first opening, after the first panel has closed and after the last.

#include "support/EventLoop.h"
#include "support/desktop/RunningApplication.h"
#include "support/desktop/Tools.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>

using namespace Qt::StringLiterals;
using namespace quillmere::testing::desktop;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int pressesMeasured = 50;
constexpr std::chrono::milliseconds frameTimeout{5000};

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// One X connection that sends keys through XTest and hears the damage of the whole screen.
class XServer {
public:
    XServer() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            qFatal("no X display");
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_symbols = xcb_key_symbols_alloc(m_connection);
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            qFatal("the X server has no DAMAGE extension");
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        XcbReply<xcb_damage_query_version_reply_t> version(
            xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr),
            &std::free);
        // Damage of the root window includes what its children draw, without a compositor.
        m_damage = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, m_damage, m_screen->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_connection);
    }
    ~XServer()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    [[nodiscard]] xcb_connection_t *connection() const { return m_connection; }
    [[nodiscard]] xcb_screen_t *screen() const { return m_screen; }

    [[nodiscard]] xcb_keycode_t keycode(xcb_keysym_t symbol) const
    {
        XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(m_symbols, symbol), &std::free);
        return codes != nullptr ? codes.get()[0] : xcb_keycode_t(0);
    }

    void pressChord(xcb_keysym_t modifier, xcb_keysym_t key)
    {
        for (const auto &[type, symbol] : {std::pair{XCB_KEY_PRESS, modifier}, std::pair{XCB_KEY_PRESS, key},
                                           std::pair{XCB_KEY_RELEASE, key}, std::pair{XCB_KEY_RELEASE, modifier}})
            xcb_test_fake_input(m_connection, type, keycode(symbol), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
    }

    // Waits for events until `handle` says it is done; false when none came in time.
    template <typename Handle> bool waitFor(std::chrono::milliseconds limit, Handle handle)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool done = handle(event);
                std::free(event);
                if (done)
                    return true;
            }
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            ::poll(&descriptor, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        }
        return false;
    }

    // The first damage in the area where the panel opens: the top half, across the centre line.
    [[nodiscard]] bool isPanelDamage(const xcb_generic_event_t *event) const
    {
        if ((event->response_type & 0x7f) != m_damageEvent)
            return false;
        const auto *damage = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
        const int centre = m_screen->width_in_pixels / 2;
        return damage->area.x <= centre && damage->area.x + damage->area.width >= centre &&
               damage->area.y < m_screen->height_in_pixels / 2;
    }

    // Forgets the damage so far and the events that told of it.
    void settle()
    {
        waitFor(std::chrono::milliseconds(150), [](const xcb_generic_event_t *) { return false; });
        xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
    xcb_screen_t *m_screen = nullptr;
    xcb_key_symbols_t *m_symbols = nullptr;
    xcb_damage_damage_t m_damage = 0;
    std::uint8_t m_damageEvent = 0;
};

struct Samples {
    std::vector<double> milliseconds;

    void report(benchmark::State &state) const
    {
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double share) { return sorted[std::size_t(share * double(sorted.size() - 1))]; };
        state.counters["p50_ms"] = at(0.5);
        state.counters["p95_ms"] = at(0.95);
        state.counters["max_ms"] = sorted.back();
    }
};

// Resident, proportional and anonymous memory of a process, in MiB.
struct Memory {
    double rss = 0;
    double pss = 0;
    double anonymous = 0;
};

Memory memoryOf(qint64 processId)
{
    QFile rollup(u"/proc/%1/smaps_rollup"_s.arg(processId));
    if (!rollup.open(QIODevice::ReadOnly))
        return {};
    Memory memory;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        const double mebibytes = fields[1].toDouble() / 1024;
        if (fields[0] == "Rss:")
            memory.rss = mebibytes;
        else if (fields[0] == "Pss:")
            memory.pss = mebibytes;
        else if (fields[0] == "Anonymous:")
            memory.anonymous = mebibytes;
    }
    return memory;
}

void reportMemory(benchmark::State &state, const char *when, const Memory &memory)
{
    state.counters[std::string(when) + "_rss_MiB"] = memory.rss;
    state.counters[std::string(when) + "_pss_MiB"] = memory.pss;
    state.counters[std::string(when) + "_anon_MiB"] = memory.anonymous;
}

QString activeWindow()
{
    return QString::fromUtf8(runTool(u"xdotool"_s, {u"getactivewindow"_s}).output).trimmed();
}

// Baseline: this process takes Super+K and, on its press, maps a window the server paints.
void BM_GrabbedChordToMappedWindow(benchmark::State &state)
{
    XServer x;
    xcb_connection_t *c = x.connection();
    const xcb_keycode_t k = x.keycode(XK_k);
    xcb_grab_key(c, 0, x.screen()->root, XCB_MOD_MASK_4, k, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const std::uint32_t values[] = {x.screen()->white_pixel, 1};
    const int width = 480;
    Samples samples;
    for (auto _ : state) {
        for (int press = 0; press < pressesMeasured; ++press) {
            x.settle();
            const Clock::time_point pressed = Clock::now();
            x.pressChord(XK_Super_L, XK_k);
            xcb_window_t window = XCB_NONE;
            const bool drawn = x.waitFor(frameTimeout, [&](const xcb_generic_event_t *event) {
                if ((event->response_type & 0x7f) == XCB_KEY_PRESS && window == XCB_NONE) {
                    window = xcb_generate_id(c);
                    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, x.screen()->root,
                                      std::int16_t((x.screen()->width_in_pixels - width) / 2), 12, width, 320, 0,
                                      XCB_WINDOW_CLASS_INPUT_OUTPUT, x.screen()->root_visual,
                                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
                    xcb_map_window(c, window);
                    xcb_flush(c);
                    return false;
                }
                return window != XCB_NONE && x.isPanelDamage(event);
            });
            if (!drawn) {
                state.SkipWithError("no frame after the press");
                return;
            }
            samples.milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
            xcb_destroy_window(c, window);
            xcb_flush(c);
        }
    }
    xcb_ungrab_key(c, k, x.screen()->root, XCB_MOD_MASK_4);
    samples.report(state);
}

// The application in the tray; Super+W opens its panel, Escape closes it.
void BM_SuperWToPanelFirstFrame(benchmark::State &state)
{
    UserProfile profile;
    QProcessEnvironment environment = profile.environment();
    // A backend nobody answers: the panel's warm-up fails quietly, as it does offline.
    environment.insert(u"QUILLMERE_BACKEND_URL"_s, u"http://127.0.0.1:9"_s);
    RunningApplication running(QStringLiteral(QUILLMERE_APP_EXECUTABLE), {u"--background"_s}, environment);
    if (!running.waitForLog(u"Super+W is the writing panel's shortcut."_s)) {
        state.SkipWithError(qPrintable(u"the application did not take Super+W:\n"_s + running.log()));
        return;
    }
    reportMemory(state, "idle", memoryOf(running.processId()));
    XServer x;
    Samples samples;
    std::optional<double> first;
    for (auto _ : state) {
        for (int press = 0; press <= pressesMeasured; ++press) {
            x.settle();
            const Clock::time_point pressed = Clock::now();
            x.pressChord(XK_Super_L, XK_w);
            if (!x.waitFor(frameTimeout, [&](const xcb_generic_event_t *event) { return x.isPanelDamage(event); })) {
                state.SkipWithError(qPrintable(u"the panel drew nothing:\n"_s + running.log()));
                return;
            }
            const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
            if (press == 0)
                first = elapsed;
            else
                samples.milliseconds.push_back(elapsed);
            // Escape reaches the panel once it has the keyboard; then it goes.
            if (!quillmere::testing::runUntil([&] { return running.visibleWindows().contains(activeWindow()); }) ||
                !keyboard::type({u"Escape"_s}) ||
                !quillmere::testing::runUntil([&] { return running.visibleWindows().isEmpty(); })) {
                state.SkipWithError(qPrintable(u"the panel did not close:\n"_s + running.log()));
                return;
            }
            if (press == 0)
                reportMemory(state, "after_first_panel", memoryOf(running.processId()));
        }
    }
    samples.report(state);
    state.counters["first_after_start_ms"] = first.value_or(0);
    reportMemory(state, "after_panels", memoryOf(running.processId()));
}

} // namespace

BENCHMARK(BM_GrabbedChordToMappedWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperWToPanelFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
