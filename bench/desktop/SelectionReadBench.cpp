// Reading the selection of real applications through the accessibility bus, as the panel does when
// it opens: the focused text element found and its selection read, in a running process (the
// application's case) and in a fresh quillmere-cli process (the command line's case, which also
// pays for starting and for its first questions to the application). The baseline is one bare
// round trip to the same application (the caret offset of the element found): what any
// accessibility question costs there at least.
// Applications that are not installed are left out.
//
//   tests/support/with-desktop.sh build/bench/desktop/selection_read_bench

#include "platform/AccessibilitySwitch.h"
#include "platform/SystemPlatform.h"
#include "platform/linux/FocusedTextSearch.h"
#include "support/EventLoop.h"
#include "support/desktop/DesktopApplication.h"
#include "support/desktop/Tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace quillmere;
using namespace quillmere::testing::desktop;

namespace {

struct Application {
    const char *name;
    QString program;
    QStringList arguments; // %1: the document's path
    QString readyTitle;    // the window's title once the document is shown
};

const char document[] = "alpha bravo charlie\nsecond line\n";
const char quickScene[] = R"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
    visible: true; width: 600; height: 300; title: "ready"
    TextArea { width: 500; height: 150; text: "alpha bravo charlie\nsecond line"; focus: true }
}
)";

const Application applications[] = {
    {"GTK (zenity)",
     u"zenity"_s,
     {u"--text-info"_s, u"--editable"_s, u"--title=ready"_s, u"--filename=%1"_s},
     u"ready"_s},
    {"Qt 6 Quick", u"/usr/lib/qt6/bin/qml"_s, {u"%2"_s}, u"ready"_s},
    {"Qt 5 (Konsole)",
     u"konsole"_s,
     {u"--separate"_s, u"-p"_s, u"tabtitle=ready"_s, u"-e"_s, u"sh"_s, u"-c"_s, u"cat '%1'; exec sleep 600"_s},
     u"ready"_s},
    {"LibreOffice Writer", u"soffice"_s, {u"--norestore"_s, u"--nologo"_s, u"--writer"_s, u"%1"_s}, u"doc.txt"_s},
};

struct Session {
    std::unique_ptr<platform::Accessibility> accessibility;
    std::unique_ptr<platform::WindowManager> windowManager;
    QTemporaryDir files;
};

Session &session()
{
    static Session instance;
    return instance;
}

// Starts the application on the document with "alpha" selected by keyboard; null when it is not
// installed or did not come up.
std::unique_ptr<DesktopApplication> started(const Application &application)
{
    if (QStandardPaths::findExecutable(application.program).isEmpty() && !QFile::exists(application.program))
        return nullptr;
    const QString documentPath = session().files.filePath(u"doc.txt"_s);
    const QString scenePath = session().files.filePath(u"scene.qml"_s);
    QStringList arguments;
    for (const QString &argument : application.arguments)
        arguments.append(QString(argument).replace(u"%1"_s, documentPath).replace(u"%2"_s, scenePath));
    auto app = std::make_unique<DesktopApplication>(application.program, arguments);
    if (!app->waitForWindow({}, application.readyTitle) || !app->focus())
        return nullptr;
    const bool terminal = application.program == u"konsole"_s;
    if (terminal)
        app->click(20, 41, 2); // the word under the mouse: a terminal selects with it
    else
        keyboard::type({u"ctrl+Home"_s, u"Home"_s, u"shift+Right"_s, u"shift+Right"_s, u"shift+Right"_s,
                        u"shift+Right"_s, u"shift+Right"_s});
    const bool selected = testing::runUntil([] {
        const auto focused = session().accessibility->focusedText();
        return focused && focused->selection && focused->selection->startsWith(u"alpha"_s);
    });
    return selected ? std::move(app) : nullptr;
}

void readSelectionInProcess(benchmark::State &state, const Application &application)
{
    const auto app = started(application);
    if (!app) {
        state.SkipWithError("the application did not come up with a readable selection");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(session().accessibility->focusedText());
}

void bareRoundTrip(benchmark::State &state, const Application &application)
{
    const auto app = started(application);
    if (!app) {
        state.SkipWithError("the application did not come up with a readable selection");
        return;
    }
    const auto active = session().windowManager->activeWindow();
    const auto element = platform::FocusedTextSearch().find(active ? active->processId : 0);
    const platform::atspi::GObjectPtr<AtspiText> text(atspi_accessible_get_text_iface(element.get()));
    for (auto _ : state)
        benchmark::DoNotOptimize(atspi_text_get_caret_offset(text.get(), nullptr));
}

void readSelectionInFreshCli(benchmark::State &state, const Application &application)
{
    const auto app = started(application);
    if (!app) {
        state.SkipWithError("the application did not come up with a readable selection");
        return;
    }
    for (auto _ : state) {
        QProcess cli;
        cli.start(QStringLiteral(QUILLMERE_CLI_EXECUTABLE), {u"selection"_s, u"--via"_s, u"accessibility"_s});
        if (!cli.waitForFinished(20'000) || !cli.readAllStandardOutput().startsWith("alpha")) {
            state.SkipWithError("quillmere-cli did not read the selection");
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication qt(argc, argv);
    auto created = platform::createDesktopServices();
    if (auto *problem = std::get_if<QString>(&created)) {
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
        return 1;
    }
    auto services = std::get<platform::DesktopServices>(std::move(created));
    session().accessibility = std::move(services.accessibility);
    session().windowManager = std::move(services.windowManager);
    // As the application does at start: the Qt 6 and browser applications started below join the bus.
    platform::createAccessibilitySwitch()->switchOn();
    {
        QFile file(session().files.filePath(u"doc.txt"_s));
        file.open(QIODevice::WriteOnly);
        file.write(document);
    }
    {
        QFile file(session().files.filePath(u"scene.qml"_s));
        file.open(QIODevice::WriteOnly);
        file.write(quickScene);
    }
    for (const Application &application : applications) {
        const std::string name = application.name;
        benchmark::RegisterBenchmark(("bare round trip/" + name).c_str(), bareRoundTrip, application)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
        benchmark::RegisterBenchmark(("selection read/" + name).c_str(), readSelectionInProcess, application)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
        benchmark::RegisterBenchmark(("selection read, fresh cli/" + name).c_str(), readSelectionInFreshCli,
                                     application)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
