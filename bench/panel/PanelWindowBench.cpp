// The floating panel's window on an X11 desktop, drawn with Qt Quick's software renderer:
//
// - PanelOpening: from presentPanel() to the first frame of the new window on screen
//   (QQuickWindow::frameSwapped), once per iteration, nothing selected anywhere. The panel is
//   closed (and its capture finished) between openings. first_ms is the first opening after
//   start, the rest are p50_ms and p95_ms.
// - ResizeSpring: the frames drawn while an open panel grows from its tiles size to its results
//   size (the spring stepped per frame): the time between frames (p50_ms, p95_ms) and the frames
//   the display missed on the way (dropped, against the screen's refresh rate).
//
//   cmake --build build --target panel_window_bench
//   QT_QUICK_BACKEND=software tests/support/with-desktop.sh build/bench/panel/panel_window_bench

#include "panelwindow/PanelWindowStack.h"

#include "panel/qml/PanelFrameState.h"
#include "platform/SystemPlatform.h"
#include "support/EventLoop.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)

namespace {

using namespace quillmere;
using quillmere::testing::PanelWindowStack;
using quillmere::testing::runUntil;

PanelWindowStack *stack = nullptr;

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(share * double(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Waits until the open panel is done with its entrance and with copying the selection.
void waitUntilSettled()
{
    runUntil([] {
        const auto *frame = stack->window()->findChild<panel::qml::PanelFrameState *>();
        return frame->opacity() == 1 && frame->scale() == 1 && !stack->controller.viewModel()->isCapturingSelection();
    });
}

void closePanel()
{
    stack->controller.hidePanel();
    runUntil([] { return !stack->controller.isPanelOpen(); });
}

void panelOpening(benchmark::State &state)
{
    std::vector<double> openings;
    while (state.KeepRunning()) {
        QElapsedTimer timer;
        bool drawn = false;
        const QObject listening;
        timer.start();
        stack->controller.presentPanel();
        QObject::connect(stack->window(), &QQuickWindow::frameSwapped, &listening, [&drawn] { drawn = true; });
        runUntil([&drawn] { return drawn; });
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        openings.push_back(elapsed * 1000);
        state.PauseTiming();
        waitUntilSettled();
        closePanel();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = openings.front();
    openings.erase(openings.begin());
    state.counters["p50_ms"] = percentile(openings, 0.5);
    state.counters["p95_ms"] = percentile(openings, 0.95);
}

void resizeSpring(benchmark::State &state)
{
    const double refresh =
        QGuiApplication::primaryScreen()->refreshRate() > 0 ? QGuiApplication::primaryScreen()->refreshRate() : 60;
    const double frameMs = 1000 / refresh;
    std::vector<double> gaps;
    int dropped = 0;
    while (state.KeepRunning()) {
        state.PauseTiming();
        stack->preferences.remove(QStringLiteral("floatingPanelSize.tiles"));
        stack->preferences.remove(QStringLiteral("floatingPanelSize.results"));
        stack->controller.presentPanel();
        QQuickWindow *window = stack->window();
        waitUntilSettled();
        state.ResumeTiming();

        std::vector<qint64> swaps;
        QElapsedTimer clock;
        const QObject listening;
        QObject::connect(window, &QQuickWindow::frameSwapped, &listening,
                         [&swaps, &clock] { swaps.push_back(clock.nsecsElapsed()); });
        clock.start();
        // Nothing is selected: a free instruction still starts a request, and the panel grows.
        stack->controller.viewModel()->runInstruction(QStringLiteral("Write a haiku"));
        // The results' minimum width applies once the spring has come to rest.
        runUntil([window] { return window->minimumWidth() >= 560; });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);

        state.PauseTiming();
        for (std::size_t i = 1; i < swaps.size(); ++i) {
            const double gap = double(swaps[i] - swaps[i - 1]) / 1e6;
            gaps.push_back(gap);
            dropped += std::max(0, static_cast<int>(std::lround(gap / frameMs)) - 1);
        }
        closePanel();
        state.ResumeTiming();
    }
    state.counters["frames"] = double(gaps.size() + 1);
    state.counters["p50_ms"] = percentile(gaps, 0.5);
    state.counters["p95_ms"] = percentile(gaps, 0.95);
    state.counters["dropped"] = dropped;
}

BENCHMARK(panelOpening)->Name("PanelOpening")->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(resizeSpring)->Name("ResizeSpring")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    auto created = platform::createDesktopServices();
    if (const auto *problem = std::get_if<QString>(&created)) {
        std::fprintf(stderr, "panel_window_bench: %s\n", qUtf8Printable(*problem));
        return 1;
    }
    PanelWindowStack panel(std::get<platform::DesktopServices>(std::move(created)));
    stack = &panel;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
