// The window manager's focus, read and moved.

#include "DesktopTest.h"
#include "support/QtPrinters.h"

using namespace Qt::StringLiterals;

namespace quillmere::platform {

inline void PrintTo(const ApplicationWindow &window, std::ostream *os)
{
    *os << "window " << window.windowId << " of process " << window.processId << " ("
        << window.windowClass.toStdString() << ")";
}

namespace {

using WindowManagerTest = DesktopTest;

TEST_F(WindowManagerTest, ActiveWindowIsTheFocusedApplicationsWindow)
{
    auto editor = openEditor(u"text"_s);
    ASSERT_TRUE(editor);
    const ApplicationWindow expected{editor->windowId(), editor->processId(), u"Zenity"_s};
    EXPECT_EQ(services.windowManager->activeWindow(), expected);
}

TEST_F(WindowManagerTest, ActivateMovesTheFocus)
{
    auto first = openEditor(u"first"_s);
    auto second = openEditor(u"second"_s);
    ASSERT_TRUE(first && second);
    for (const auto *editor : {first.get(), second.get()}) {
        const ApplicationWindow window{editor->windowId(), editor->processId(), u"Zenity"_s};
        ASSERT_TRUE(services.windowManager->activate(window));
        EXPECT_EQ(readUntil([&] { return services.windowManager->activeWindow(); }, window), window);
    }
}

} // namespace
} // namespace quillmere::platform
