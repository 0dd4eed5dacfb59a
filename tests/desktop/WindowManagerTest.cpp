// The window manager's focus, read and moved.

#include "DesktopTest.h"
#include "support/QtPrinters.h"
#include "support/desktop/Tools.h"

using namespace Qt::StringLiterals;

namespace quillmere::platform {

// Lets gtest print a window in failure messages by its id, process and class.
inline void PrintTo(const ApplicationWindow &window, std::ostream *os)
{
    *os << "window " << window.windowId << " of process " << window.processId << " ("
        << window.windowClass.toStdString() << ")";
}

namespace {

using WindowManagerTest = DesktopTest;

TEST_F(WindowManagerTest, ActiveWindowIsTheFocusedApplicationsWindowWhereTheWindowManagerShowsIt)
{
    auto editor = openEditor(u"text"_s);
    ASSERT_TRUE(editor);
    // openEditor starts zenity, whose window class is expected as "Zenity".
    const ApplicationWindow expected{editor->windowId(), editor->processId(), u"Zenity"_s};
    const std::optional<ApplicationWindow> active = services.windowManager->activeWindow();
    EXPECT_EQ(active, expected);
    // The frame checks below need a window, so the test stops here if none is active.
    ASSERT_TRUE(active);
    // As the X server places it.
    const QString placed = QString::fromUtf8(
        testing::desktop::runTool(u"xwininfo"_s, {u"-id"_s, QString::number(editor->windowId())}).output);
    EXPECT_FALSE(active->frame.isEmpty());
    // xwininfo prints the absolute corner and the size of the window; each of the four lines must
    // appear exactly as formatted here, so the reported frame is where the server placed the
    // window.
    for (const QString &line :
         {u"Absolute upper-left X:  %1\n"_s.arg(active->frame.x()),
          u"Absolute upper-left Y:  %1\n"_s.arg(active->frame.y()), u"Width: %1\n"_s.arg(active->frame.width()),
          u"Height: %1\n"_s.arg(active->frame.height())})
        EXPECT_TRUE(placed.contains(line)) << line.toStdString() << " in\n" << placed.toStdString();
}

TEST_F(WindowManagerTest, ActivateMovesTheFocus)
{
    auto first = openEditor(u"first"_s);
    auto second = openEditor(u"second"_s);
    ASSERT_TRUE(first && second);
    // The second editor was focused last, so activating the first moves focus away from it, and
    // activating the second moves it back.
    for (const auto *editor : {first.get(), second.get()}) {
        const ApplicationWindow window{editor->windowId(), editor->processId(), u"Zenity"_s};
        ASSERT_TRUE(services.windowManager->activate(window));
        EXPECT_EQ(readUntil([&] { return services.windowManager->activeWindow(); }, window), window);
    }
}

} // namespace
} // namespace quillmere::platform
