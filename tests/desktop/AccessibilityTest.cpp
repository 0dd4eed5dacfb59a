// Other applications' text: a GTK text window read through AT-SPI and through PRIMARY.

#include "DesktopTest.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/desktop/Tools.h"

using namespace Qt::StringLiterals;
using quillmere::testing::runUntil;
using namespace quillmere::testing::desktop;

namespace quillmere::platform {
namespace {

using AccessibilityTest = DesktopTest;

TEST_F(AccessibilityTest, TheSessionMayReadAndType)
{
    EXPECT_TRUE(services.accessibility->canReadAndSendKeys());
}

TEST_F(AccessibilityTest, ReadsTheFocusedFieldsSelection)
{
    // The text has two lines, so selecting everything must return the line break as well.
    const QString text = u"Hello brave world\nsecond line"_s;
    auto editor = openEditor(text);
    ASSERT_TRUE(editor);
    const struct {
        const char *name;
        QStringList keys;
        QString selected;
    } selections[] = {
        {"a word", {u"ctrl+Home"_s, u"ctrl+shift+Right"_s}, u"Hello"_s},
        {"everything", {u"ctrl+a"_s}, text},
        {"nothing, only the cursor", {u"ctrl+End"_s}, QString()},
    };
    // The selections are made one after another with key presses in the same editor, and each case
    // starts from the previous cursor position.
    for (const auto &selection : selections) {
        SCOPED_TRACE(selection.name);
        ASSERT_TRUE(keyboard::type(selection.keys));
        // Moving to the end only leaves a cursor, which is expected as empty selected text and not
        // as nullopt.
        const FocusedText expected{selection.selected};
        // readUntil polls until the expected value appears, then returns the last read, so a
        // timeout still shows what was read.
        EXPECT_EQ(readUntil([&] { return services.accessibility->focusedText(); }, std::optional(expected)), expected);
    }
}

TEST_F(AccessibilityTest, NothingWhenTheFocusedWindowOffersNoText)
{
    auto editor = openEditor(u"Hello brave world"_s);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(keyboard::selectFirstWord());
    // Waits until the editor's selection is readable, so the nullopt below can only come from the
    // focus change.
    ASSERT_TRUE(runUntil([&] { return services.accessibility->focusedText() == FocusedText{u"Hello"_s}; }));

    // xterm is not on the accessibility bus; the editor's selection is in a window without the focus.
    auto terminal = startTerminal(u"exec sleep 600"_s);
    ASSERT_TRUE(terminal->waitForWindow());
    ASSERT_TRUE(terminal->focus());
    // Read once without polling, right after the terminal takes the focus.
    EXPECT_EQ(services.accessibility->focusedText(), std::nullopt);
}

TEST_F(AccessibilityTest, ThePrimarySelectionIsTheHighlightedText)
{
    auto editor = openEditor(u"Hello brave world"_s);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(keyboard::selectFirstWord());
    const auto highlighted = [&] { return services.clipboard->primarySelection(); };
    EXPECT_EQ(readUntil(highlighted, u"Hello"_s), u"Hello"_s);

    // Destroying the editor ends the owner of the selection, so the primary selection must become
    // nullopt.
    editor.reset(); // a selection lives as long as its owner
    EXPECT_EQ(readUntil(highlighted, std::nullopt), std::nullopt);
}

} // namespace
} // namespace quillmere::platform
