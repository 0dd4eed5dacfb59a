#pragma once

#include "model/AppStore.h"
#include "panel/FloatingPanelController.h"
#include "panel/qml/QtScreenLayout.h"
#include "panel/qml/QuickPanelWindow.h"
#include "panel/qml/QuickPanelWindows.h"
#include "panel/selection/ChordSender.h"
#include "panel/selection/ClipboardSwap.h"
#include "platform/DesktopServices.h"
#include "platform/QtClock.h"
#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/FakeAutostart.h"
#include "platform/fake/FakeDesktopAppearance.h"
#include "platform/fake/FakeSyncStore.h"
#include "platform/fake/MemoryPreferences.h"
#include "style/Theme.h"
#include "style/qml/QmlTheme.h"
#include "support/panel/ScriptedRewriteService.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace quillmere::testing {

// The floating panel as the application makes it, on this desktop's real facilities, with the
// store in memory and a writing service the test plays.
struct PanelWindowStack {
    // contentQml: the QML of what fills the panel; empty keeps the window's own. service: the
    // writing service; none plays `rewrite`.
    explicit PanelWindowStack(platform::DesktopServices services, const QByteArray &contentQml = {},
                              std::function<bool()> reduceMotion = {}, backend::RewriteService *service = nullptr)
        : desktop(std::move(services)), content(makeContent(withTheme(engine, theme), contentQml)),
          windows(engine, *desktop.compositor, content.get()),
          controller({{service ? *service : rewrite, store, *desktop.accessibility, *desktop.clipboard, clock,
                       backend::BackendReach::thisComputer},
                      capture,
                      replacement,
                      *desktop.windowManager,
                      preferences,
                      screens,
                      windows,
                      *desktop.keyboardHold,
                      {},
                      std::move(reduceMotion),
                      {}})
    {
    }

    // The open panel's window; null when none is open.
    [[nodiscard]] QQuickWindow *window() const
    {
        auto *surface = dynamic_cast<panel::qml::QuickPanelWindow *>(controller.surface());
        return surface ? surface->window() : nullptr;
    }

    // The window's frame and views take their colours from the Theme, before any QML is compiled.
    static QQmlEngine &withTheme(QQmlEngine &engine, style::Theme &theme)
    {
        style::provideTheme(engine, theme);
        return engine;
    }

    static std::unique_ptr<QQmlComponent> makeContent(QQmlEngine &engine, const QByteArray &qml)
    {
        if (qml.isEmpty())
            return nullptr;
        engine.addImportPath(QStringLiteral("qrc:/"));
        auto component = std::make_unique<QQmlComponent>(&engine);
        // A local address: the component is then made at once, not loaded in the background.
        component->setData(qml, QUrl::fromLocalFile(QStringLiteral("/quillmere-tests/TestContent.qml")));
        return component;
    }

    platform::QtClock clock;
    platform::MemoryPreferences preferences;
    platform::FakeSyncStore syncStore;
    platform::FakeAutostart autostart;
    platform::FakeApplicationInfo applicationInfo;
    model::AppStore store{{preferences, syncStore, autostart, applicationInfo, clock}};
    platform::FakeDesktopAppearance appearance;
    style::Theme theme{store, appearance, preferences};
    ScriptedRewriteService rewrite;
    platform::DesktopServices desktop;
    panel::ClipboardSwap swap{*desktop.clipboard, clock};
    panel::ChordSender chords{*desktop.keySynthesizer, clock, desktop.keyboardHold.get()};
    panel::SelectionCapture capture{*desktop.accessibility, *desktop.windowManager, swap, chords, clock};
    panel::SelectionReplacement replacement{swap, chords, *desktop.windowManager, clock};
    QQmlEngine engine;
    std::unique_ptr<QQmlComponent> content;
    panel::qml::QtScreenLayout screens;
    panel::qml::QuickPanelWindows windows;
    panel::FloatingPanelController controller;
};

} // namespace quillmere::testing
