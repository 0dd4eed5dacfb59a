// Renders every state of the panel's views in the real window, light and dark, as PNG files named
// <state>-<light|dark>.png in the folder given. Fails (exit 1) when a state draws an empty or
// one-colour window, or when the views log a QML warning. Meant for a desktop with a real X
// server: with-desktop.sh.

#include "PanelFixture.h"
#include "StyleFixture.h"

#include "panel/qml/QuickPanelWindow.h"
#include "panel/qml/QuickPanelWindows.h"
#include "platform/fake/FakeCompositor.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>

// Static QML modules must be imported this way so that the engine finds their types without plugin
// files on disk.
Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Style_TestingPlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)

using namespace Qt::StringLiterals;
using quillmere::panel::PanelViewModel;
using quillmere::testing::PanelFixture;

namespace {

// Filled across every shot and scheme; each entry becomes one failure when the run ends.
QStringList g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;

void recordQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only warnings and errors that mention a qrc:/ URL are kept, which means the views' own QML.
    // Debug and info messages, and messages from other sources, are passed on without being
    // recorded.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(u"qrc:/"_s))
        g_qmlWarnings.append(message);
    // Still forwarded, so that the message also appears in the normal output.
    g_previousHandler(type, context, message);
}

// One panel state: the file name stem, the frame size, and the steps that bring the fixture and
// window into that state once the window is exposed.
struct Shot {
    QString name;
    // When true, the frame is 780x460, and after prepare the main loop sets the pane width and
    // marks the suggestion pane ready.
    bool results; // the two-pane size
    std::function<void(PanelFixture &, QQuickWindow &)> prepare;
    // How the backend is reached (the header says it): the default is a server on this computer.
    QString backendReach = u"thisComputer"_s;
    // The panel's size, when not the one the results or the tiles are shown at here.
    QSize size{};
};

QQuickItem *findItem(QQuickWindow &window, const QString &objectName)
{
    return window.findChild<QQuickItem *>(objectName);
}

void settle()
{
    // The views' springs and fades come to rest within this.
    QTest::qWait(900);
}

// Each shot starts from this selection; the proofread shots answer with kProofreadAfter.
const QString kProofreadBefore = u"Their going too the park tomorow, and we will bring sandwiches for everyone."_s;
const QString kProofreadAfter = u"They're going to the park tomorrow, and we will bring sandwiches for everyone."_s;
// Sent in pieces and never finished, so the streaming shot stays in the middle of an answer.
const QString kStreamed =
    u"Thanks for the invitation! I would love to come along on Saturday. I can bring a salad and something to "
    "drink.\n\nLet me know what time suits you best, and whether I should pick anyone up on the way. "
    "Looking forward to it"_s;

void proofreadDone(PanelFixture &fixture)
{
    // One delta carrying the whole text, then finish, which gives the completed suggestion state.
    fixture.runTileWithAction(u"proofread"_s);
    fixture.sendDelta(kProofreadAfter);
    fixture.finish(kProofreadAfter);
}

QList<Shot> shots()
{
    // A fresh list on each call, in render order. main calls this once per scheme and once more
    // for the count.
    return {
        {u"tiles"_s, false, [](PanelFixture &, QQuickWindow &) {}},
        {u"tiles-encrypted"_s, false, [](PanelFixture &, QQuickWindow &) {}, u"encrypted"_s},
        {u"tiles-unmarked"_s, false, [](PanelFixture &, QQuickWindow &) {}, u"unprotected"_s},
        // At the size it first opens at, the list says that it goes on below.
        {u"tiles-first-size"_s, false, [](PanelFixture &, QQuickWindow &) {}, u"thisComputer"_s, QSize(280, 300)},
        {u"library"_s, false,
         [](PanelFixture &fixture, QQuickWindow &window) {
             fixture.viewModel()->setIsBrowsingLibrary(true);
             // Lets the browser item be created before it is looked up. If it is not found, the
             // category is not opened and no failure is recorded.
             QCoreApplication::processEvents();
             if (QQuickItem *browser = findItem(window, u"libraryBrowser"_s)) {
                 auto *rows = browser->property("browserModel").value<QObject *>();
                 QMetaObject::invokeMethod(rows, "toggleCategory", Q_ARG(QString, u"my-selection"_s));
             }
         }},
        {u"search-results"_s, false,
         [](PanelFixture &, QQuickWindow &window) {
             // Sets the field's text directly instead of sending keys. A missing field leaves the
             // plain tiles view in the shot.
             if (QQuickItem *field = findItem(window, u"searchArea"_s))
                 field->setProperty("text", u"summar"_s);
         }},
        {u"no-matches"_s, false,
         [](PanelFixture &, QQuickWindow &window) {
             if (QQuickItem *field = findItem(window, u"searchArea"_s))
                 field->setProperty("text", u"zebra quartz"_s);
         }},
        {u"permission-notice"_s, false,
         [](PanelFixture &fixture, QQuickWindow &) { fixture.viewModel()->setShowPermissionOverlay(true); }},
        {u"no-text-notice"_s, false,
         [](PanelFixture &fixture, QQuickWindow &) { fixture.viewModel()->setShowNoTextOverlay(true); }},
        {u"loading"_s, true, [](PanelFixture &fixture, QQuickWindow &) { fixture.runTileWithAction(u"proofread"_s); }},
        {u"streaming"_s, true,
         [](PanelFixture &fixture, QQuickWindow &) {
             fixture.runTileWithAction(u"proofread"_s);
             // Seven characters at a time: at=0 sends characters 0–6 and at=7 sends 7–13. mid
             // clamps the last piece, so it may be shorter.
             for (qsizetype at = 0; at < kStreamed.size(); at += 7)
                 fixture.sendDelta(kStreamed.mid(at, 7));
         }},
        {u"suggestion"_s, true, [](PanelFixture &fixture, QQuickWindow &) { proofreadDone(fixture); }},
        {u"left-on-clipboard"_s, true,
         [](PanelFixture &fixture, QQuickWindow &) {
             // prefersCopy is false here and true for the terminal shot; the hint text is what the
             // view shows.
             fixture.setInsertRoute(u"Insert puts the result on the clipboard — paste it with C-y"_s, false);
             proofreadDone(fixture);
         }},
        {u"terminal"_s, true,
         [](PanelFixture &fixture, QQuickWindow &) {
             fixture.setInsertRoute(u"Pastes at the terminal's cursor"_s, true);
             proofreadDone(fixture);
         }},
        {u"copied"_s, true,
         [](PanelFixture &fixture, QQuickWindow &) {
             proofreadDone(fixture);
             // Copied after the answer is finished, so the view is showing its copied state when
             // the window is grabbed.
             fixture.viewModel()->copyResult();
         }},
        {u"error"_s, true,
         [](PanelFixture &fixture, QQuickWindow &) {
             fixture.runTileWithAction(u"proofread"_s);
             fixture.failWithNetworkError();
         }},
        {u"provider-required"_s, true,
         [](PanelFixture &fixture, QQuickWindow &) {
             // An instruction instead of a tile, so the request carries an instruction. It is then
             // refused with provider_required.
             fixture.viewModel()->runInstruction(u"Make it sound like a pirate"_s);
             fixture.failNeedingAProvider();
         }},
    };
}

// Enough colours to be a drawn panel, not a blank or one-colour window.
bool looksDrawn(const QImage &image)
{
    // A null image, or one under 10 pixels on either side, counts as not drawn.
    if (image.isNull() || image.width() < 10 || image.height() < 10)
        return false;
    QSet<QRgb> colors;
    // Samples every other pixel on every other row and checks after each row. More than 32
    // distinct colours means drawn. A 340x460 frame gives at most 170x230 samples.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colors.insert(image.pixel(x, y));
        if (colors.size() > 32)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    quillmere::testing::IsolatedEnvironment environment;
    // Set before the application exists, because the style must be chosen before any QML is
    // loaded.
    QQuickStyle::setStyle(u"Basic"_s);
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Defaults to "shots" under the working directory. A folder that cannot be made exits with 2,
    // which is kept apart from exit 1 for rendering failures.
    const QString folder = arguments.size() > 1 ? arguments.at(1) : u"shots"_s;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 2;
    }
    // Installed before the engine and the windows are made, so warnings raised while loading the
    // views are caught too.
    g_previousHandler = qInstallMessageHandler(recordQmlWarnings);

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/"_s);
    auto style = quillmere::testing::StyleFixture::make();
    style->provideTo(engine);
    quillmere::platform::FakeCompositor compositor;
    quillmere::panel::qml::QuickPanelWindows windows(engine, compositor);
    // A non-empty error string means the windows could not be set up, so nothing is rendered and
    // the run exits with 1.
    if (!windows.errorString().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(windows.errorString()));
        return 1;
    }

    QStringList failures;
    for (const QString &scheme : {u"light"_s, u"dark"_s}) {
        style->setAppTheme(scheme);
        for (const Shot &shot : shots()) {
            // A new fixture for each shot, so no request or store state carries over from one shot
            // to the next. Both properties are set before viewModel() is first read, because the
            // model takes them at that moment.
            PanelFixture fixture;
            fixture.setProperty("selectedText", kProofreadBefore);
            fixture.setProperty("backendReach", shot.backendReach);
            PanelViewModel &viewModel = *fixture.viewModel();
            // An explicit size wins: tiles-first-size gets 280x300 at 60,40. Otherwise results
            // shots get 780x460, and the rest get 340x460.
            const QRect frame = shot.size.isValid() ? QRect(QPoint(60, 40), shot.size)
                                : shot.results      ? QRect(60, 40, 780, 460)
                                                    : QRect(60, 40, 340, 460);
            auto surface = windows.create(viewModel, frame, {});
            // Only a QuickPanelWindow has a QQuickWindow that can be grabbed. Any other surface is
            // recorded as a failure, and that shot writes no file.
            auto *panelWindow = dynamic_cast<quillmere::panel::qml::QuickPanelWindow *>(surface.get());
            QQuickWindow *window = panelWindow ? panelWindow->window() : nullptr;
            if (!window) {
                failures.append(shot.name + u": no window"_s);
                continue;
            }
            surface->show();
            if (!QTest::qWaitForWindowExposed(window)) {
                failures.append(shot.name + u": never shown"_s);
                continue;
            }
            // Runs after exposure, so findItem can reach items the window has already created.
            shot.prepare(fixture, *window);
            if (shot.results) {
                // What the controller does once the panel has grown.
                viewModel.setTilesPaneWidth(340 - 16);
                viewModel.setSuggestionPaneReady(true);
            }
            settle();
            const QImage image = window->grabWindow();
            const QString path = QDir(folder).filePath(shot.name + u'-' + scheme + u".png"_s);
            // Saved even when the check fails, so the faulty image can be looked at.
            image.save(path);
            if (!looksDrawn(image))
                failures.append(path + u": empty or one colour"_s);
        }
    }
    // Warnings are reported once for the whole run, not tied to the shot that raised them.
    for (const QString &warning : std::as_const(g_qmlWarnings))
        failures.append(u"QML warning: "_s + warning);
    for (const QString &failure : std::as_const(failures))
        std::fprintf(stderr, "FAIL %s\n", qPrintable(failure));
    // The count is shots × 2 schemes, which is 17 × 2 = 34, even when some shots were skipped for
    // a missing or hidden window.
    std::printf("%lld states rendered into %s\n", static_cast<long long>(shots().size() * 2), qPrintable(folder));
    return failures.isEmpty() ? 0 : 1;
}
