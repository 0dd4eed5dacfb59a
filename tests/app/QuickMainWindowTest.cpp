/*
 * Tests the QML main-window host. It creates its window on the first show and reuses it
 * afterwards, and it turns close and minimise into hiding. It stores the frame in preferences as
 * four space-separated numbers. On opening, it restores a saved frame only when the frame is
 * well-formed and on a screen; otherwise it centres a default size. The theme and engine are built
 * on fakes, and the window keeps its frame in a preferences object of its own.
 */
#include "app/QuickMainWindow.h"
#include "app/ViewEngine.h"

#include "platform/fake/FakeDesktopAppearance.h"
#include "platform/fake/MemoryPreferences.h"
#include "style/Theme.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/panel/StoreOnFakes.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere;
using app::QuickMainWindow;

// Defining PrintTo in Qt's namespace lets googletest find it by argument-dependent lookup. Failing
// QRect comparisons then print as x,y widthxheight.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}
QT_END_NAMESPACE

namespace {

// 900 × 660 in the middle of the screen, but with room for the window's frame on a smaller screen
// (the offscreen one is 800 wide).
QRect centredFrame()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Example: on a screen 800 wide, the width is min(900, 736) = 736. The height is 660 only if
    // the screen is at least 724 tall.
    QRect frame(QPoint(), QSize(std::min(900, screen.width() - 64), std::min(660, screen.height() - 64)));
    frame.moveCenter(screen.center());
    return frame;
}

class MainWindowHost : public ::testing::Test {
protected:
    quillmere::testing::StoreOnFakes stored;
    platform::FakeDesktopAppearance desktop;
    style::Theme theme{stored.store, desktop, stored.preferences};
    // Members are built in declaration order, so the theme exists before the engine that takes it.
    app::ViewEngine engine{theme};
    // Where the window keeps its frame.
    platform::MemoryPreferences preferences;
};

TEST_F(MainWindowHost, IsMadeOnceAndClosingOrMinimisingOnlyHidesItKeepingItsFrame)
{
    QuickMainWindow host(engine, preferences);
    EXPECT_EQ(host.window(), nullptr);
    host.show();
    QQuickWindow *window = host.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(window->title(), u"Quillmere"_s);
    EXPECT_EQ(window->geometry(), centredFrame());
    EXPECT_EQ(window->minimumSize(), QSize(640, 480));

    const QRect moved(40, 30, 700, 520);
    window->setGeometry(moved);
    // close() returns false because the close is refused. The window is hidden instead and its
    // frame is written out.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(host.isVisible());
    // The frame is saved as x, y, width and height separated by spaces.
    EXPECT_EQ(preferences.string(u"QuillmereMain.frame"_s), u"40 30 700 520"_s);

    host.show();
    // Showing again returns the same window object, not a new one, and restores the moved frame.
    EXPECT_EQ(host.window(), window);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(window->geometry(), moved);

    window->setWindowStates(Qt::WindowMinimized);
    // Minimising is processed through the event loop, so the test waits for the host to report
    // itself hidden.
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return !host.isVisible(); }));
    host.show();
    // show clears the minimised state as well as making the window visible.
    EXPECT_EQ(window->windowStates(), Qt::WindowNoState);
    EXPECT_TRUE(host.isVisible());
}

TEST_F(MainWindowHost, OpensWhereTheUserLeftItWhenThatIsStillOnAScreen)
{
    // The rows are a valid frame, one far off any screen, a zero width, a missing field, and words
    // instead of numbers. Every rejected entry falls back to the centred default.
    const struct {
        QString saved;
        QRect expected;
    } cases[] = {
        {u"120 80 700 500"_s, QRect(120, 80, 700, 500)},
        {u"5000 5000 700 500"_s, centredFrame()},
        {u"120 80 0 500"_s, centredFrame()},
        {u"120 80 700"_s, centredFrame()},
        {u"left top wide tall"_s, centredFrame()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saved.toStdString());
        preferences.setValue(u"QuillmereMain.frame"_s, c.saved);
        // A fresh host is made for each row, so the saved frame is read again on its first show.
        QuickMainWindow host(engine, preferences);
        host.show();
        ASSERT_NE(host.window(), nullptr);
        EXPECT_EQ(host.window()->geometry(), c.expected);
    }
}

TEST_F(MainWindowHost, CtrlCommaAsksForTheSettingsCtrlQForQuittingAndCtrlWOrCtrlDCloseNothing)
{
    QuickMainWindow host(engine, preferences);
    host.show();
    QQuickWindow *window = host.window();
    // Key clicks only reach a window that has focus, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QSignalSpy settings(&host, &app::MainWindow::settingsRequested);
    QSignalSpy quit(&host, &app::MainWindow::quitRequested);

    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(settings.count() + quit.count(), 0);

    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(settings.count(), 1);
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quit.count(), 1);
    // Ctrl+Q only asks to quit, and the window stays visible.
    EXPECT_TRUE(host.isVisible());
}

} // namespace
