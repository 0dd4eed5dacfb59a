/*
 * Checks that the application's views, built on fake platform services, follow the theme's colours
 * and share one QML engine. The fixture builds in a fixed order: the services first, then a
 * desktop session on the services' clock, then the views from both. It keeps a raw pointer to the
 * fake desktop appearance so that a test can change the colour scheme after the services take
 * ownership of it. The theme test steps through a table of user choices and desktop schemes and
 * checks the QtQuick window and two widget palettes at each step. The engine test opens the panel
 * and compares the engine behind its window with the main window's.
 */
#include "app/ApplicationViews.h"
#include "app/ApplicationServices.h"
#include "app/DesktopSession.h"

#include "panel/qml/QuickPanelWindow.h"
#include "platform/fake/CapturedSystemLog.h"
#include "platform/fake/FakeApplicationBus.h"
#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/FakeAutostart.h"
#include "platform/fake/FakeCompositor.h"
#include "platform/fake/FakeDesktopAppearance.h"
#include "platform/fake/FakeGlobalHotkeys.h"
#include "platform/fake/FakeSyncStore.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryClipboard.h"
#include "platform/fake/MemoryKeychain.h"
#include "platform/fake/MemoryPreferences.h"
#include "platform/fake/RecordingKeySynthesizer.h"
#include "platform/fake/RecordingNotifications.h"
#include "platform/fake/RecordingUrlOpener.h"
#include "platform/fake/ScriptedAccessibility.h"
#include "platform/fake/ScriptedKeyboardHold.h"
#include "platform/fake/ScriptedWindowManager.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QMenu>
#include <QQmlEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace quillmere;
using model::AppTheme;
using platform::ColorScheme;

namespace {

// The application's services, its desktop and its windows made as main() makes them, on fakes; the
// desktop's colour scheme is the test's to change.
class ApplicationOnFakes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raw pointer is taken before the unique_ptr is moved into the services, which own the
        // object from then on. It stays valid only while services lives.
        auto appearance = std::make_unique<platform::FakeDesktopAppearance>();
        desktopAppearance = appearance.get();
        auto created = app::ApplicationServices::create({
            .clock = std::make_unique<platform::ManualClock>(),
            .preferences = std::make_unique<platform::MemoryPreferences>(),
            .syncStore = std::make_unique<platform::FakeSyncStore>(),
            .autostart = std::make_unique<platform::FakeAutostart>(),
            .applicationInfo = std::make_unique<platform::FakeApplicationInfo>(),
            .keychain = std::make_unique<platform::MemoryKeychain>(),
            .systemLog = std::make_unique<platform::CapturedSystemLog>(),
            .urlOpener = std::make_unique<platform::RecordingUrlOpener>(),
            .desktopAppearance = std::move(appearance),
            .applicationBus = std::make_unique<platform::FakeApplicationBus>(sessionBus),
            .notifications = std::make_unique<platform::RecordingNotifications>(),
        });
        // create returns a variant holding either the services or a QString message. On failure
        // the message is streamed into the assertion, and ASSERT_TRUE returns from SetUp, so the
        // std::get below never runs on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<app::ApplicationServices>>(created))
            << std::get<QString>(created).toStdString();
        services = std::get<std::unique_ptr<app::ApplicationServices>>(std::move(created));
        // The session is built after the services because it takes their clock by reference. Using
        // optional lets it be constructed here rather than in the fixture's constructor.
        session.emplace(
            platform::DesktopServices{
                .clipboard = std::make_unique<platform::MemoryClipboard>(),
                .windowManager = std::make_unique<platform::ScriptedWindowManager>(),
                .accessibility = std::make_unique<platform::ScriptedAccessibility>(),
                .keySynthesizer = std::make_unique<platform::RecordingKeySynthesizer>(),
                .keyboardHold = std::make_unique<platform::ScriptedKeyboardHold>(),
                .compositor = std::make_unique<platform::FakeCompositor>(),
                .globalHotkeys = std::make_unique<platform::FakeGlobalHotkeys>(),
            },
            *services->platform.clock);
        // The views take the services and the session's address, so both must outlive the views.
        views.emplace(*services, &*session);
    }

    // Declared before services, so it is built before the fake bus that is constructed with it and
    // destroyed after that bus.
    platform::FakeSessionBus sessionBus;
    // Not owned. It points into services and is set in SetUp.
    platform::FakeDesktopAppearance *desktopAppearance = nullptr;
    std::unique_ptr<app::ApplicationServices> services;
    std::optional<app::DesktopSession> session;
    // Members are destroyed in reverse order: views, then the session, then the services. This
    // undoes SetUp's construction order.
    std::optional<app::ApplicationViews> views;
};

// Text drawn lighter than its background.
bool isDark(const QPalette &palette)
{
    // Both the window pair and the text-entry pair must have text lighter than their background. A
    // palette reversed in only one of the pairs counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness() &&
           palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

TEST_F(ApplicationOnFakes, WidgetsAndQtQuickDrawInTheThemesColoursAsTheUserOrTheDesktopChangesThem)
{
    // The QML window exists only after show(), so window() is read afterwards.
    views->mainWindow.show();
    QQuickWindow *mainWindow = views->mainWindow.window();
    ASSERT_NE(mainWindow, nullptr);
    const style::Theme &theme = services->theme;
    // One after the other: each row is a change the palette and the window follow.
    const struct {
        AppTheme choice;
        ColorScheme desktop;
        bool dark;
    } appearances[] = {
        {AppTheme::system, ColorScheme::noPreference, false}, // a desktop that says nothing is light
        {AppTheme::system, ColorScheme::dark, true},          // the desktop turns dark
        {AppTheme::system, ColorScheme::light, false},        // and light again
        {AppTheme::dark, ColorScheme::light, true},           // the user's choice wins over the desktop's
        {AppTheme::light, ColorScheme::dark, false},
        {AppTheme::system, ColorScheme::dark, true}, // back to the desktop's
    };
    // Rows are applied one after another without any reset, so each row tests a transition from
    // the previous state. Some rows change only the desktop scheme and others only the user's
    // choice.
    for (const auto &appearance : appearances) {
        SCOPED_TRACE(::testing::Message() << model::rawValue(appearance.choice).toStdString() << " on a desktop "
                                          << int(appearance.desktop));
        services->store.setAppTheme(appearance.choice);
        desktopAppearance->setColorScheme(appearance.desktop);
        // ASSERT ends the test at the first row whose theme disagrees, since every colour check
        // below would fail for the same reason.
        ASSERT_EQ(theme.isDark(), appearance.dark);

        // The QtQuick window's colour is checked without turning the event loop, so it must follow
        // the theme at once.
        EXPECT_EQ(mainWindow->color(), theme.windowBackground());
        // Widgets take a new application palette when the event loop next turns.
        QMenu &trayMenu = *views->tray.menu();
        // Turns the event loop until the tray menu's window colour matches the theme. EXPECT lets
        // the remaining checks still report if the colour never arrives.
        EXPECT_TRUE(quillmere::testing::runUntil(
            [&] { return trayMenu.palette().color(QPalette::Window) == theme.windowBackground(); }));
        // The palettes are copied after the wait. Each must agree with the theme on three colour
        // roles and on darkness.
        const struct {
            const char *name;
            QPalette palette;
        } palettes[] = {
            {"the application's", QApplication::palette()},
            {"the tray menu's", trayMenu.palette()},
        };
        for (const auto &[name, palette] : palettes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(palette.color(QPalette::Window), theme.windowBackground());
            EXPECT_EQ(palette.color(QPalette::Base), theme.textBackground());
            EXPECT_EQ(palette.color(QPalette::Highlight), theme.accent());
            EXPECT_EQ(isDark(palette), appearance.dark);
        }
    }
}

TEST_F(ApplicationOnFakes, TheMainWindowAndThePanelAreMadeOnOneEngine)
{
    views->mainWindow.show();
    ASSERT_NE(views->mainWindow.window(), nullptr);
    ASSERT_TRUE(views->panel.has_value());
    // The panel's surface is only inspected after presentPanel. The dynamic_cast yields null,
    // failing the test, unless the surface is the QML implementation.
    views->panel->controller().presentPanel();
    const auto *panelWindow = dynamic_cast<panel::qml::QuickPanelWindow *>(views->panel->controller().surface());
    ASSERT_NE(panelWindow, nullptr);

    // qmlEngine gives the engine that created a QML object. Equal pointers mean both windows came
    // from the same engine.
    QQmlEngine *engine = qmlEngine(views->mainWindow.window());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(qmlEngine(panelWindow->window()), engine);
}

} // namespace
