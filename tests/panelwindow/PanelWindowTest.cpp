// The floating panel's window on an X11 desktop (Xvfb and openbox, and picom for compositing):
// how it sits among the other windows, what it draws around its corners, and how it goes away.

#include "PanelDesktop.h"
#include "PanelWindowStack.h"

#include "panel/PanelGeometry.h"
#include "panel/qml/PanelFrameState.h"
#include "platform/SystemPlatform.h"
#include "support/EventLoop.h"
#include "support/desktop/DesktopApplication.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quillmere;
namespace support = quillmere::testing;
using namespace Qt::StringLiterals;
using quillmere::testing::PanelDesktop;
using quillmere::testing::runUntil;
using quillmere::testing::desktop::runTool;

namespace {

// In the panel's content slot: a focused field and a block of colour, as the views would put.
constexpr char placeholderContent[] = R"(
import QtQuick
import Quillmere.Panel

Item {
    required property PanelViewModel viewModel

    TextInput {
        objectName: "field"
        x: 24; y: 24; width: parent.width - 48
        focus: true
    }
    Rectangle {
        x: 24; y: 64; width: parent.width - 48; height: 40
        radius: 6
        color: "#2f6fde"
    }
}
)";

const QColor backdropColor(0x4a, 0x78, 0xa8);

// A point's colour differs from another's by no more than `tolerance` in each channel.
bool near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

std::string describe(QRgb color)
{
    return QColor(color).name().toStdString();
}

class PanelWindow : public ::testing::Test {
protected:
    // What the focused element of the active window says is selected.
    [[nodiscard]] std::optional<QString> focusedSelection() const
    {
        const std::optional<platform::FocusedText> focused = stack->desktop.accessibility->focusedText();
        return focused ? focused->selection : std::nullopt;
    }

    void SetUp() override
    {
        backdrop.show();
        ASSERT_TRUE(runUntil([this] { return backdrop.isExposed(); }));
    }

    void TearDown() override { QGuiApplication::setPalette(QPalette()); }

    // The desktop's light colours, or dark ones.
    static void useColours(bool dark)
    {
        QPalette palette;
        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2e));
            palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        }
        QGuiApplication::setPalette(palette);
    }

    // With the placeholder in its content slot, or with the window's own content.
    void makePanel(bool placeholder = true)
    {
        auto created = platform::createDesktopServices();
        ASSERT_TRUE(std::holds_alternative<platform::DesktopServices>(created))
            << std::get<QString>(created).toStdString();
        stack =
            std::make_unique<support::PanelWindowStack>(std::get<platform::DesktopServices>(std::move(created)),
                                                        placeholder ? QByteArray(placeholderContent) : QByteArray());
    }

    // zenity with a word selected in it, its window focused (after makePanel).
    std::unique_ptr<support::desktop::DesktopApplication> openEditor()
    {
        return support::openEditorWithFirstWordSelected(files, *stack->desktop.accessibility);
    }

    // The open panel's frame state; null when no panel is open.
    [[nodiscard]] const panel::qml::PanelFrameState *frameState() const
    {
        QQuickWindow *window = stack->window();
        return window != nullptr ? window->findChild<panel::qml::PanelFrameState *>() : nullptr;
    }

    // The panel is on screen, done with its entrance, and has drawn a frame since.
    bool waitUntilShown()
    {
        const auto settled = [this] {
            const auto *frame = frameState();
            return frame != nullptr && stack->window()->isExposed() && frame->opacity() == 1 && frame->scale() == 1;
        };
        if (!runUntil(settled)) {
            const auto *frame = frameState();
            if (frame == nullptr)
                ADD_FAILURE() << "no panel window";
            else
                ADD_FAILURE() << "exposed " << stack->window()->isExposed() << ", opacity " << frame->opacity()
                              << ", scale " << frame->scale();
            return false;
        }
        bool swapped = false;
        const QObject listening; // the connection ends with this function
        QObject::connect(stack->window(), &QQuickWindow::frameSwapped, &listening, [&swapped] { swapped = true; });
        stack->window()->update();
        return runUntil([&swapped] { return swapped; });
    }

    [[nodiscard]] bool hasKeyboard() const
    {
        const auto active = stack->desktop.windowManager->activeWindow();
        return stack->controller.surface() != nullptr && active &&
               active->windowId == stack->controller.surface()->windowId();
    }

    // A screenshot once `ready` holds for it (a compositor draws a moment after the window).
    static QImage screenshotWhen(const std::function<bool(const QImage &)> &ready)
    {
        QImage shot = PanelDesktop::screenshot();
        runUntil([&] { return ready(shot = PanelDesktop::screenshot()); });
        return shot;
    }

    QTemporaryDir files;
    support::Backdrop backdrop{backdropColor};
    std::unique_ptr<support::PanelWindowStack> stack;
};

TEST_F(PanelWindow, sitsFramelessAboveAndFocusedTwelvePixelsBelowTheAvailableArea)
{
    ASSERT_TRUE(PanelDesktop::reserveTop(30));
    makePanel();
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    stack->controller.presentPanel();
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(runUntil([this] { return hasKeyboard(); })) << "the panel did not get the keyboard";

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = stack->controller.surface()->frame();
    EXPECT_EQ(frame.top(), available.top() + 12);
    EXPECT_EQ(frame.center().x(), available.center().x());
    EXPECT_EQ(frame.size(), QSize(280, 300));

    // Where the X server has the window (the frame, as nothing composites here).
    const QString windowId = QString::number(stack->controller.surface()->windowId());
    const QString geometry = QString::fromUtf8(runTool(u"xwininfo"_s, {u"-id"_s, windowId}).output);
    EXPECT_TRUE(geometry.contains(u"Absolute upper-left X:  %1\n"_s.arg(frame.x()))) << geometry.toStdString();
    EXPECT_TRUE(geometry.contains(u"Absolute upper-left Y:  %1\n"_s.arg(frame.y()))) << geometry.toStdString();

    const QString properties =
        QString::fromUtf8(runTool(u"xprop"_s, {u"-id"_s, windowId, u"_NET_WM_STATE"_s, u"_NET_WM_WINDOW_TYPE"_s,
                                               u"_MOTIF_WM_HINTS"_s, u"WM_NORMAL_HINTS"_s})
                              .output);
    EXPECT_TRUE(properties.contains(u"program specified minimum size: 280 by 300"_s)) << properties.toStdString();
    EXPECT_TRUE(properties.contains(u"_NET_WM_STATE_ABOVE"_s)) << properties.toStdString();
    EXPECT_TRUE(properties.contains(u"_NET_WM_WINDOW_TYPE_UTILITY"_s)) << properties.toStdString();
    // Motif hints: flags, functions, decorations (none), …
    EXPECT_TRUE(QRegularExpression(u"_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = 0x[0-9a-f]+, 0x[0-9a-f]+, 0x0"_s)
                    .match(properties)
                    .hasMatch())
        << properties.toStdString();

    // Above the editor even after the editor is raised.
    ASSERT_TRUE(runTool(u"xdotool"_s, {u"windowraise"_s, QString::number(editor->windowId())}).exitCode == 0);
    const QString stacking =
        QString::fromUtf8(runTool(u"xprop"_s, {u"-root"_s, u"_NET_CLIENT_LIST_STACKING"_s}).output);
    const auto hex = [](quint64 id) { return u"0x"_s + QString::number(id, 16); };
    EXPECT_GT(stacking.indexOf(hex(stack->controller.surface()->windowId())), stacking.indexOf(hex(editor->windowId())))
        << stacking.toStdString();

    EXPECT_TRUE(PanelDesktop::reserveTop(0));
}

TEST_F(PanelWindow, withoutACompositorItIsAnOpaqueRectangleAndDrawsNoShadow)
{
    for (const bool dark : {false, true}) {
        useColours(dark);
        makePanel();
        ASSERT_FALSE(stack->desktop.compositor->isCompositing());
        const QImage before = PanelDesktop::screenshot();
        stack->controller.presentPanel();
        ASSERT_TRUE(waitUntilShown());
        const QRect frame = stack->controller.surface()->frame();
        const QRgb fill = stack->window()->color().rgb();
        const QImage shot = screenshotWhen(
            [&](const QImage &image) { return near(image.pixel(frame.center().x(), frame.bottom() - 4), fill, 2); });
        PanelDesktop::keep(shot, dark ? u"panel-opaque-dark"_s : u"panel-opaque-light"_s);

        // The corners are the panel's, as its edges and inside are: a press there is the panel's.
        for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
            EXPECT_FALSE(near(shot.pixel(corner), backdropColor.rgb(), 8))
                << "corner " << corner.x() << "," << corner.y() << " is " << describe(shot.pixel(corner));
        }
        EXPECT_TRUE(near(shot.pixel(frame.center().x(), frame.bottom() - 4), fill, 2));
        EXPECT_TRUE(near(shot.pixel(frame.left() + 4, frame.center().y()), fill, 2));
        // Nothing is drawn outside it.
        const QPoint below(frame.center().x(), frame.bottom() + 4);
        EXPECT_EQ(shot.pixel(below), before.pixel(below)) << describe(shot.pixel(below));

        stack.reset();
    }
}

TEST_F(PanelWindow, withACompositorItIsTranslucentRoundedAndShadowed)
{
    support::Picom picom;
    ASSERT_TRUE(picom.started());
    for (const bool dark : {false, true}) {
        useColours(dark);
        makePanel();
        ASSERT_TRUE(stack->desktop.compositor->isCompositing());
        // Once the compositor has drawn the backdrop where the panel and its shadow will be.
        const QRect expected =
            panel::openingFrame(QSize(280, 300), QGuiApplication::primaryScreen()->availableGeometry());
        const QImage before = screenshotWhen([&expected](const QImage &image) {
            const QRect around = expected.adjusted(-40, -12, 40, 40);
            const QPoint points[] = {around.topLeft(), around.bottomRight(),
                                     QPoint(expected.center().x(), expected.bottom() + 3)};
            return std::ranges::all_of(points,
                                       [&image](QPoint point) { return image.pixel(point) == backdropColor.rgb(); });
        });
        stack->controller.presentPanel();
        ASSERT_TRUE(waitUntilShown());
        const QRect frame = stack->controller.surface()->frame();
        const QRgb fill = stack->theme.windowBackground().rgb();
        const QImage shot = screenshotWhen(
            [&](const QImage &image) { return near(image.pixel(frame.center().x(), frame.bottom() - 4), fill, 12); });
        PanelDesktop::keep(shot, dark ? u"panel-composited-dark"_s : u"panel-composited-light"_s);

        // The window is larger than the panel by its shadow.
        EXPECT_EQ(stack->window()->geometry(), frame.adjusted(-panel::qml::PanelFrameState::translucentShadowMargin,
                                                              -panel::qml::PanelFrameState::translucentShadowMargin,
                                                              panel::qml::PanelFrameState::translucentShadowMargin,
                                                              panel::qml::PanelFrameState::translucentShadowMargin));
        // Round corners: the backdrop shows there, a little shaded by the shadow, never black.
        for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
            const QRgb seen = shot.pixel(corner);
            EXPECT_TRUE(near(seen, before.pixel(corner), 40)) << "corner is " << describe(seen);
            EXPECT_FALSE(near(seen, fill, 12)) << "corner is " << describe(seen);
        }
        EXPECT_TRUE(near(shot.pixel(frame.left() + 4, frame.center().y()), fill, 12));
        // A soft shadow just outside the edges, fading out.
        const QPoint close(frame.center().x(), frame.bottom() + 3);
        const QPoint far(frame.center().x(), frame.bottom() + 40);
        EXPECT_LT(qGray(shot.pixel(close)), qGray(before.pixel(close)) - 8) << describe(shot.pixel(close));
        EXPECT_GT(qGray(shot.pixel(close)), 20) << describe(shot.pixel(close));
        EXPECT_EQ(shot.pixel(far), before.pixel(far)) << describe(shot.pixel(far));

        stack.reset();
    }
}

TEST_F(PanelWindow, closesOnEscapeAndWhenAnotherWindowTakesTheKeyboard)
{
    makePanel();
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    for (const auto &close : std::vector<std::function<bool()>>{
             [] { return support::desktop::keyboard::type({u"Escape"_s}); },
             // Below the panel, which covers the editor's top.
             [&editor] { return editor->click(40, 300); },
         }) {
        stack->controller.presentPanel();
        ASSERT_TRUE(waitUntilShown());
        ASSERT_TRUE(runUntil([this] { return hasKeyboard(); }));
        ASSERT_TRUE(close());
        EXPECT_TRUE(runUntil([this] { return !stack->controller.isPanelOpen(); }));
        EXPECT_TRUE(runUntil([&editor, this] {
            const auto active = stack->desktop.windowManager->activeWindow();
            return active && active->windowId == editor->windowId();
        }));
        ASSERT_TRUE(editor->focus());
    }
}

TEST_F(PanelWindow, insertPutsTheResultInTheEditorOnceThePanelIsGoneAndGivesTheClipboardBack)
{
    using support::desktop::Selection;
    makePanel();
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    const support::desktop::SelectionOffer userClipboard(Selection::clipboard, u"UTF8_STRING"_s, "user's clip");
    ASSERT_TRUE(userClipboard.isServing());
    stack->controller.presentPanel();
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(runUntil([this] { return hasKeyboard(); }));

    ASSERT_TRUE(support::desktop::keyboard::type({u"Return"_s})); // the first tile
    ASSERT_TRUE(runUntil([this] { return stack->rewrite.callCount() == 1; }));
    EXPECT_EQ(stack->rewrite.lastCall().request.prompt, u"teh"_s);
    stack->rewrite.lastCall().finish(backend::RewriteResult(u"the"_s));
    ASSERT_TRUE(runUntil(
        [this] { return stack->controller.viewModel()->state().kind() == panel::PanelState::Kind::Suggestion; }));
    ASSERT_TRUE(support::desktop::keyboard::type({u"Return"_s})); // Insert

    EXPECT_TRUE(runUntil([this] { return !stack->controller.isPanelOpen(); }));
    EXPECT_TRUE(runUntil(
        [&] { return support::desktop::readSelection(Selection::clipboard, u"UTF8_STRING"_s) == "user's clip"; }));
    ASSERT_TRUE(support::desktop::keyboard::type({u"ctrl+a"_s}));
    QString text;
    runUntil([&] {
        text = focusedSelection().value_or(QString());
        return text == u"the cat sat on the mat"_s;
    });
    EXPECT_EQ(text, u"the cat sat on the mat"_s);
}

TEST_F(PanelWindow, theUserResizesItByACornerWithinItsMinimumAndItRemembersTheSize)
{
    // Empty once the panel has closed.
    const auto frame = [this] {
        const panel::PanelSurface *surface = stack->controller.surface();
        return surface != nullptr ? surface->frame() : QRect();
    };
    // Drags the bottom right corner by its outermost pixel by `by`, moving on until the window
    // manager, which takes the drag over once it has seen the press, follows. The user holds the
    // press a moment first: the window manager keeps the keyboard all that time.
    const auto drag = [&frame](QPoint by, QSize expected) {
        const QPoint corner = frame().bottomRight();
        const auto xdotool = [](const QStringList &arguments) {
            return runTool(u"xdotool"_s, arguments).exitCode == 0;
        };
        const auto moveTo = [&xdotool](QPoint point) {
            return xdotool({u"mousemove"_s, QString::number(point.x()), QString::number(point.y())});
        };
        if (!moveTo(corner) || !xdotool({u"mousedown"_s, u"1"_s}))
            return false;
        runUntil([] { return false; }, std::chrono::milliseconds(600));
        bool followed = false;
        for (int attempt = 0; attempt < 10 && !followed; ++attempt) {
            moveTo(corner + by + QPoint(1, 1));
            moveTo(corner + by);
            followed = runUntil([&] { return frame().size() == expected; }, std::chrono::milliseconds(500));
        }
        return xdotool({u"mouseup"_s, u"1"_s}) && followed;
    };

    for (const bool composited : {false, true}) {
        SCOPED_TRACE(composited ? "with a compositor" : "without a compositor");
        const auto picom = support::Picom::startedIf(composited);
        if (composited) {
            ASSERT_TRUE(picom->started());
        }
        makePanel();
        ASSERT_EQ(stack->desktop.compositor->isCompositing(), composited);
        stack->controller.presentPanel();
        ASSERT_TRUE(waitUntilShown());
        ASSERT_TRUE(runUntil([this] { return !stack->controller.viewModel()->isCapturingSelection(); }));
        const QRect before = frame();

        EXPECT_TRUE(drag({120, 80}, {400, 380})) << frame().width() << " x " << frame().height();
        EXPECT_EQ(frame().topLeft(), before.topLeft());
        EXPECT_TRUE(
            runUntil([this] { return stack->preferences.string(u"floatingPanelSize.tiles"_s) == u"400x380"_s; }));

        // Not below the minimum.
        EXPECT_TRUE(drag({-300, -300}, {280, 300})) << frame().width() << " x " << frame().height();
        EXPECT_TRUE(stack->controller.isPanelOpen());
        stack.reset();
    }
}

TEST_F(PanelWindow, itsOwnContentListsTheTilesAndShowsTheAnswer)
{
    makePanel(false);
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    stack->controller.presentPanel();
    ASSERT_TRUE(waitUntilShown());
    // The texts drawn in the window, through the item tree.
    const auto shownTexts = [this] {
        QStringList texts;
        QList<QQuickItem *> items{stack->window()->contentItem()};
        while (!items.isEmpty()) {
            const QQuickItem *item = items.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->inherits("QQuickText")) {
                texts.append(item->property("text").toString());
            } else if (item->inherits("QQuickTextEdit")) {
                // Without the markup of a rich text.
                QString plain;
                QMetaObject::invokeMethod(const_cast<QQuickItem *>(item), "getText", Q_RETURN_ARG(QString, plain),
                                          Q_ARG(int, 0), Q_ARG(int, item->property("length").toInt()));
                texts.append(plain);
            }
            items.append(item->childItems());
        }
        return texts;
    };
    const QStringList shown = shownTexts();
    const panel::PanelTileModel &tiles = *stack->controller.viewModel()->tileModel();
    ASSERT_GT(tiles.rowCount(), 0);
    for (int row = 0; row < tiles.rowCount(); ++row) {
        const QString title = tiles.data(tiles.index(row), panel::PanelTileModel::TitleRole).toString();
        EXPECT_TRUE(shown.contains(title)) << title.toStdString() << " in " << shown.join(u", "_s).toStdString();
    }

    ASSERT_TRUE(runUntil([this] { return hasKeyboard(); }));
    ASSERT_TRUE(support::desktop::keyboard::type({u"Return"_s}));
    ASSERT_TRUE(runUntil([this] { return stack->rewrite.callCount() == 1; }));
    stack->rewrite.lastCall().finish(backend::RewriteResult(u"The cat sat on the mat."_s));
    EXPECT_TRUE(runUntil([&] { return shownTexts().contains(u"The cat sat on the mat."_s); }))
        << shownTexts().join(u" | "_s).toStdString();
    ASSERT_TRUE(runUntil([this] { return stack->controller.surface()->frame().width() == 800; }));
    ASSERT_TRUE(waitUntilShown());
    PanelDesktop::keep(PanelDesktop::screenshot(), u"panel-own-content-light"_s);
}

TEST_F(PanelWindow, aSecondPresentReplacesTheOpenPanel)
{
    makePanel();
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    stack->controller.presentPanel();
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(runUntil([this] { return hasKeyboard(); }));
    const QPointer<QQuickWindow> first = stack->window();

    stack->controller.presentPanel();
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(waitUntilShown());
    EXPECT_TRUE(runUntil([this] { return hasKeyboard(); }));
    int shown = 0;
    for (const QWindow *window : QGuiApplication::topLevelWindows())
        shown += window->isVisible() && window != &backdrop ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

} // namespace

// A user types at once after the shortcut: the letters go to the panel's field, in order, and never
// replace the selection in the application below, whether the panel reads that selection through
// accessibility (zenity) or copies it (a Qt Quick field not on the accessibility bus).
TEST_F(PanelWindow, keysTypedAsItOpensGoToItsFieldAndNotToTheApplicationBelow)
{
    using support::desktop::Selection;
    makePanel();
    const QString quickEditor = uR"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
    visible: true; width: 600; height: 200
    TextField {
        width: 500; text: "teh cat sat on the mat"; focus: true
        Component.onCompleted: select(0, 3)
    }
}
)"_s;
    const struct {
        const char *name;
        std::function<std::unique_ptr<support::desktop::DesktopApplication>()> open;
    } editors[] = {
        {"read through accessibility", [this] { return openEditor(); }},
        {"copied",
         [&] {
             auto editor = std::make_unique<support::desktop::DesktopApplication>(
                 u"/usr/lib/qt6/bin/qml"_s,
                 QStringList{support::desktop::writeFile(files, u"editor.qml"_s, quickEditor.toUtf8())});
             if (!editor->waitForWindow() || !editor->focus())
                 return std::unique_ptr<support::desktop::DesktopApplication>();
             return editor;
         }},
    };
    for (const auto &way : editors) {
        SCOPED_TRACE(way.name);
        auto editor = way.open();
        ASSERT_TRUE(editor);
        const support::desktop::SelectionOffer userClipboard(Selection::clipboard, u"UTF8_STRING"_s, "user's clip");
        ASSERT_TRUE(userClipboard.isServing());

        stack->controller.presentPanel();
        // Typed before this process reads another event: before the panel can have the keyboard.
        ASSERT_EQ(QProcess::execute(u"xdotool"_s, {u"key"_s, u"s"_s, u"u"_s, u"m"_s, u"m"_s}), 0);
        QQuickItem *field = nullptr;
        EXPECT_TRUE(runUntil([&] {
            field = stack->window() != nullptr ? stack->window()->findChild<QQuickItem *>(u"field"_s) : nullptr;
            return field != nullptr && field->property("text").toString() == u"summ"_s;
        })) << (field != nullptr ? field->property("text").toString().toStdString() : "no field");
        EXPECT_EQ(stack->controller.viewModel()->state().kind(), panel::PanelState::Kind::Tiles);

        // The editor still holds its text with the word selected, and the user's clipboard is theirs.
        ASSERT_TRUE(support::desktop::keyboard::type({u"Escape"_s}));
        ASSERT_TRUE(runUntil([this] { return !stack->controller.isPanelOpen(); }));
        ASSERT_TRUE(editor->focus());
        ASSERT_TRUE(support::desktop::keyboard::type({u"ctrl+a"_s, u"ctrl+c"_s}));
        EXPECT_TRUE(runUntil([] {
            return support::desktop::readSelection(Selection::clipboard, u"UTF8_STRING"_s) == "teh cat sat on the mat";
        })) << support::desktop::readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or("(none)").toStdString();
    }
}

// Two screens side by side (monitors of the one X screen, as RandR describes two monitors): the
// panel opens on the screen of the window the user types in, wherever the pointer was left. Qt
// learns its screens as it starts, so the check runs in a fresh copy of this program.
TEST_F(PanelWindow, opensOnTheScreenOfTheWindowWithTheKeyboard)
{
    constexpr char onTwoScreens[] = "QUILLMERE_TEST_TWO_SCREENS";
    if (!qEnvironmentVariableIsSet(onTwoScreens)) {
        const auto xrandr = [](const QStringList &arguments) { return runTool(u"xrandr"_s, arguments).exitCode; };
        ASSERT_EQ(xrandr({u"--setmonitor"_s, u"left"_s, u"640/169x800/212+0+0"_s, u"screen"_s}), 0);
        ASSERT_EQ(xrandr({u"--setmonitor"_s, u"right"_s, u"640/169x800/212+640+0"_s, u"none"_s}), 0);
        QProcess again;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(onTwoScreens), u"1"_s);
        again.setProcessEnvironment(environment);
        again.setProcessChannelMode(QProcess::MergedChannels);
        again.start(QCoreApplication::applicationFilePath(),
                    {u"--gtest_filter=PanelWindow.opensOnTheScreenOfTheWindowWithTheKeyboard"_s});
        const bool ended = runUntil([&] { return again.state() == QProcess::NotRunning; }, std::chrono::seconds(60));
        xrandr({u"--delmonitor"_s, u"right"_s});
        xrandr({u"--delmonitor"_s, u"left"_s});
        ASSERT_TRUE(ended);
        EXPECT_EQ(again.exitCode(), 0) << again.readAll().toStdString();
        return;
    }
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    makePanel();
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    ASSERT_EQ(
        runTool(u"xdotool"_s, {u"windowmove"_s, QString::number(editor->windowId()), u"700"_s, u"200"_s}).exitCode, 0);
    ASSERT_TRUE(runUntil([&] {
        const auto active = stack->desktop.windowManager->activeWindow();
        return active && active->frame.left() >= 640;
    }));
    ASSERT_EQ(runTool(u"xdotool"_s, {u"mousemove"_s, u"100"_s, u"400"_s}).exitCode, 0);

    stack->controller.presentPanel();
    ASSERT_TRUE(waitUntilShown());
    const QRect frame = stack->controller.surface()->frame();
    EXPECT_EQ(frame.x(), 640 + (640 - frame.width()) / 2) << "centred on the right screen";
    EXPECT_EQ(frame.top(), 12);
}
