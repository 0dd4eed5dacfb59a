// The panel's views on the private desktop: what assistive technology reads of them, and a whole
// proofread of an editor's selection against the writing server, by keyboard.

#include "AccessibleTree.h"

#include "../../panelwindow/PanelDesktop.h"
#include "../../panelwindow/PanelWindowStack.h"

#include "backend/AIService.h"
#include "panel/qml/PanelFrameState.h"
#include "platform/SystemPlatform.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/client/ClientStack.h"
#include "support/desktop/DesktopApplication.h"
#include "support/desktop/Tools.h"
#include "support/server/ServerProcess.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quillmere;
using namespace Qt::StringLiterals;
namespace support = quillmere::testing;
using support::AccessibleElement;
using support::runUntil;

namespace {

bool has(const QList<AccessibleElement> &tree, const QString &role, const QString &name)
{
    // True when any element matches both the role and the name exactly.
    return std::ranges::any_of(tree, [&](const AccessibleElement &e) { return e.role == role && e.name == name; });
}

std::string describe(const QList<AccessibleElement> &tree)
{
    // One "role: name" line per element, used as the failure message.
    QStringList lines;
    for (const AccessibleElement &element : tree)
        lines.append(element.role + u": "_s + element.name);
    return lines.join(u"\n"_s).toStdString();
}

class PanelViews : public ::testing::Test {
protected:
    void makePanel(backend::RewriteService *service = nullptr)
    {
        // If the services cannot be made, the assertion prints their error and returns from this
        // helper only, leaving stack null. With no service given, the tests answer requests
        // through stack->rewrite.
        auto created = platform::createDesktopServices();
        ASSERT_TRUE(std::holds_alternative<platform::DesktopServices>(created))
            << std::get<QString>(created).toStdString();
        stack = std::make_unique<support::PanelWindowStack>(std::get<platform::DesktopServices>(std::move(created)),
                                                            QByteArray(), std::function<bool()>(), service);
    }

    [[nodiscard]] std::optional<QString> focusedSelection() const
    {
        const std::optional<platform::FocusedText> focused = stack->desktop.accessibility->focusedText();
        // nullopt both when nothing is focused and when the focused text has no selection.
        return focused ? focused->selection : std::nullopt;
    }

    // zenity with "teh" selected in "teh cat sat on the mat", its window focused.
    std::unique_ptr<support::desktop::DesktopApplication> openEditor()
    {
        return support::openEditorWithFirstWordSelected(files, *stack->desktop.accessibility);
    }

    // The panel is on screen with the keyboard, done with its entrance.
    bool presentAndWait()
    {
        stack->controller.presentPanel();
        // Waits until the window is exposed, its frame's opacity is exactly 1, and the window
        // manager reports the panel's surface as active. Only then do typed keys reach the panel.
        return runUntil([this] {
            QQuickWindow *window = stack->window();
            const auto *frame = window ? window->findChild<panel::qml::PanelFrameState *>() : nullptr;
            const auto active = stack->desktop.windowManager->activeWindow();
            return frame && window->isExposed() && frame->opacity() == 1 && active &&
                   active->windowId == stack->controller.surface()->windowId();
        });
    }

    // The texts the panel's window shows now, rich text as plain.
    [[nodiscard]] QStringList shownTexts() const
    {
        QStringList texts;
        if (!stack->window())
            return texts;
        // A breadth-first walk from the content item.
        QList<QQuickItem *> items{stack->window()->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            // Skipping here also skips the item's children, since they are only queued further
            // down.
            if (!item->isVisible() || item->opacity() == 0)
                continue;
            // Checked before QQuickText: getText over the whole length returns rich text as plain.
            if (item->inherits("QQuickTextEdit")) {
                QString plain;
                QMetaObject::invokeMethod(item, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                          Q_ARG(int, item->property("length").toInt()));
                texts.append(plain);
            } else if (item->inherits("QQuickText")) {
                texts.append(item->property("text").toString());
            }
            items.append(item->childItems());
        }
        return texts;
    }

    QTemporaryDir files;
    std::unique_ptr<support::PanelWindowStack> stack;
};

TEST_F(PanelViews, assistiveTechnologyFindsTheFieldTheTilesAndTheActions)
{
    makePanel();
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(presentAndWait());
    // The panel runs in this test process, which is why accessibleTree reads the tree from its own
    // thread.
    const qint64 pid = QCoreApplication::applicationPid();

    QList<AccessibleElement> tree = support::accessibleTree(pid);
    ASSERT_FALSE(tree.isEmpty()) << "the panel's process is not on the accessibility bus";
    const auto field = std::ranges::find_if(tree, [](const auto &e) { return e.name == u"Search or ask AI"_s; });
    ASSERT_NE(field, tree.end()) << describe(tree);
    EXPECT_EQ(field->description, u"Type to search the library, or press Return to ask the AI directly"_s);
    EXPECT_TRUE(has(tree, u"heading"_s, u"Quillmere, On this computer"_s)) << describe(tree);
    // One push button per listed tile, named by displayTitle.
    for (const model::AITile &tile : stack->controller.viewModel()->panelTiles())
        EXPECT_TRUE(has(tree, u"push button"_s, model::displayTitle(tile))) << tile.title.toStdString();

    // Return in the field asks the AI directly, so exactly one request is expected.
    ASSERT_TRUE(support::desktop::keyboard::type({u"Return"_s}));
    ASSERT_TRUE(runUntil([this] { return stack->rewrite.callCount() == 1; }));
    // One delta and then finish, so the suggestion pane becomes ready and the result actions join
    // the tree.
    stack->rewrite.lastCall().sendDelta(u"The"_s);
    stack->rewrite.lastCall().finish(backend::RewriteResult(u"The"_s));
    ASSERT_TRUE(runUntil([this] { return stack->controller.viewModel()->suggestionPaneReady(); }));

    tree = support::accessibleTree(pid);
    for (const QString &action : {u"Copy"_s, u"Regenerate"_s, u"Insert"_s})
        EXPECT_TRUE(has(tree, u"push button"_s, action)) << action.toStdString() << "\n" << describe(tree);
    EXPECT_TRUE(std::ranges::any_of(tree, [](const auto &e) { return e.name == u"Suggestion: The"_s; }))
        << describe(tree);
    EXPECT_TRUE(std::ranges::any_of(tree, [](const auto &e) { return e.name == u"1 correction"_s; })) << describe(tree);
}

// Qt 6.4 has no announcement event: a live message reaches assistive technology as the new name of
// an alert, which is what a listener on the accessibility bus hears.
TEST_F(PanelViews, aScreenReaderHearsThatTheResultIsReadyAndThatItWasCopied)
{
    makePanel();
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    QProcess listener;
    // The listener is given this process's id. The test waits for its "listening" line before
    // presenting the panel, so no name change is missed.
    listener.start(QStringLiteral(QUILLMERE_ACCESSIBILITY_LISTENER),
                   {QString::number(QCoreApplication::applicationPid())});
    QByteArray heard;
    // heard accumulates across calls, so a line already read still counts in later checks.
    const auto hears = [&](const QByteArray &line) {
        return runUntil([&] {
            heard += listener.readAllStandardOutput();
            return heard.contains(line);
        });
    };
    ASSERT_TRUE(hears("listening\n")) << listener.readAllStandardError().toStdString();

    ASSERT_TRUE(presentAndWait());
    ASSERT_TRUE(support::desktop::keyboard::type({u"Return"_s}));
    ASSERT_TRUE(runUntil([this] { return stack->rewrite.callCount() == 1; }));
    // Finished with no delta; the alert's name then changes to the ready message.
    stack->rewrite.lastCall().finish(backend::RewriteResult(u"The"_s));
    EXPECT_TRUE(hears("alert\tResult ready\n")) << heard.toStdString();
    ASSERT_TRUE(support::desktop::keyboard::type({u"ctrl+c"_s}));
    EXPECT_TRUE(hears("alert\tCopied\n")) << heard.toStdString();
    // Closing its standard input ends the listener's event loop; waitForFinished then reaps it.
    listener.closeWriteChannel();
    listener.waitForFinished();
}

TEST_F(PanelViews, proofreadsAnEditorsSelectionByKeyboardAndGivesTheClipboardBack)
{
    // The whole run happens twice. picom is only started in the composited pass.
    for (const bool composited : {false, true}) {
        SCOPED_TRACE(composited ? "with a compositor" : "without a compositor");
        const auto picom = support::Picom::startedIf(composited);
        if (composited) {
            ASSERT_TRUE(picom->started());
        }
        // The server is scripted to send the delta "The" and then complete.
        support::ServerProcess server(support::ServerProcess::Script{u"delta The\ncompleted"_s});
        support::ClientStack client(server.port());
        backend::AIService service(client.config, client.headers, client.network, client.clock);
        makePanel(&service);
        EXPECT_EQ(stack->desktop.compositor->isCompositing(), composited);
        // Set before the panel acts, so the test can check later that inserting gives this text
        // back.
        QGuiApplication::clipboard()->setText(u"kept on the clipboard"_s);
        auto editor = openEditor();
        ASSERT_TRUE(editor);

        ASSERT_TRUE(presentAndWait());
        // Proofread is the first tile: down to the second and back up, then Return runs it.
        ASSERT_TRUE(support::desktop::keyboard::type({u"Down"_s, u"Up"_s, u"Return"_s}));
        // The answer counts as shown once "The" is among the visible texts.
        ASSERT_TRUE(runUntil([this] { return shownTexts().contains(u"The"_s); }))
            << shownTexts().join(u" | "_s).toStdString();
        EXPECT_EQ(stack->controller.viewModel()->resultText(), u"The"_s);

        // Return on a finished suggestion inserts it; the panel then closes, and the clipboard
        // must come back to its earlier text.
        ASSERT_TRUE(support::desktop::keyboard::type({u"Return"_s}));
        ASSERT_TRUE(runUntil([this] { return !stack->controller.isPanelOpen(); }));
        ASSERT_TRUE(runUntil([] { return QGuiApplication::clipboard()->text() == u"kept on the clipboard"_s; }));
        // ctrl+a is retried inside runUntil until the editor's whole text reads with "The" in
        // place of the first word.
        ASSERT_TRUE(runUntil([this] {
            return support::desktop::keyboard::type({u"ctrl+a"_s}) && focusedSelection() == u"The cat sat on the mat"_s;
        })) << focusedSelection().value_or(u"(nothing)"_s).toStdString();

        // Escape closes; so does a click into the editor.
        ASSERT_TRUE(presentAndWait());
        ASSERT_TRUE(support::desktop::keyboard::type({u"Escape"_s}));
        EXPECT_TRUE(runUntil([this] { return !stack->controller.isPanelOpen(); }));
        // The editor is focused again so the next presentation starts from it.
        ASSERT_TRUE(editor->focus());
        ASSERT_TRUE(presentAndWait());
        // Below the panel, wherever the window manager put the editor.
        ASSERT_TRUE(editor->click(40, 340));
        // On failure this prints the active window, the editor's id and the panel's frame, to show
        // where the click landed.
        EXPECT_TRUE(runUntil([this] { return !stack->controller.isPanelOpen(); }))
            << "active "
            << stack->desktop.windowManager->activeWindow().value_or(platform::ApplicationWindow{}).windowId
            << " editor " << editor->windowId() << " panel " << stack->controller.surface()->frame().x() << ","
            << stack->controller.surface()->frame().y() << " " << stack->controller.surface()->frame().width() << "x"
            << stack->controller.surface()->frame().height();

        // Released here, while this pass's service and server still exist, because the stack was
        // given a pointer to service.
        stack.reset();
    }
}

} // namespace
