#pragma once

#include "panel/PanelSurface.h"

#include <QList>

#include <vector>

namespace quillmere::testing {

// A panel window that records what the controller asks of it; the test plays the user and the
// window manager through it.
class FakePanelWindow final : public panel::PanelSurface {
public:
    FakePanelWindow(quint64 id, panel::PanelViewModel &model, const QRect &frame, panel::PanelSurfaceEvents events,
                    int &liveCount)
        : viewModel(model), m_id(id), m_frame(frame), m_events(std::move(events)), m_liveCount(liveCount)
    {
        ++m_liveCount;
    }
    ~FakePanelWindow() override { --m_liveCount; }

    [[nodiscard]] QRect frame() const override { return m_frame; }
    void setFrame(const QRect &frame) override
    {
        m_frame = frame;
        framesSet.push_back(frame);
    }
    void setMinimumSize(QSize size) override { minimumSize = size; }
    void setPresentation(const panel::PanelPresentation &drawn) override { presentation = drawn; }
    void show() override { shown = true; }
    void takeKeyboard() override
    {
        ++keyboardRequests;
        if (windowManagerGivesKeyboard)
            regainKeyboard();
    }
    void deliverKeys(const QList<platform::HeldKey> &keys) override { deliveredKeys += keys; }
    [[nodiscard]] bool hasKeyboard() const override { return m_hasKeyboard; }
    [[nodiscard]] quint64 windowId() const override { return m_id; }

    // The user presses a key while the panel has the keyboard; true when the panel consumed it.
    bool press(panel::PanelKey key) { return m_events.keyPressed(key); }
    // The user clicks into another window.
    void loseKeyboard()
    {
        m_hasKeyboard = false;
        m_events.keyboardLost();
    }
    // The window manager hands the keyboard (back).
    void regainKeyboard()
    {
        m_hasKeyboard = true;
        m_events.keyboardTaken();
    }
    // The user drags an edge (or the window manager moves the window).
    void changeFrameElsewhere(const QRect &frame)
    {
        m_frame = frame;
        m_events.frameChangedElsewhere(frame);
    }

    panel::PanelViewModel &viewModel;
    bool windowManagerGivesKeyboard = true;
    bool shown = false;
    int keyboardRequests = 0;
    QList<platform::HeldKey> deliveredKeys;
    QSize minimumSize;
    panel::PanelPresentation presentation;
    std::vector<QRect> framesSet;

private:
    quint64 m_id;
    QRect m_frame;
    panel::PanelSurfaceEvents m_events;
    bool m_hasKeyboard = false;
    int &m_liveCount;
};

class FakePanelWindows final : public panel::PanelSurfaceFactory {
public:
    std::unique_ptr<panel::PanelSurface> create(panel::PanelViewModel &viewModel, const QRect &frame,
                                                panel::PanelSurfaceEvents events) override
    {
        auto window =
            std::make_unique<FakePanelWindow>(0x900000 + ++created, viewModel, frame, std::move(events), live);
        window->windowManagerGivesKeyboard = windowManagerGivesKeyboard;
        last = window.get();
        return window;
    }

    bool windowManagerGivesKeyboard = true;
    int created = 0;
    int live = 0;
    // The newest window; dangling once it is gone (check `live`).
    FakePanelWindow *last = nullptr;
};

// Screens the test lays out, with the pointer where the test puts it.
class FakeScreens final : public panel::ScreenLayout {
public:
    QList<QRect> areas{QRect(0, 0, 1280, 800)};
    QPoint pointer{640, 400};

    [[nodiscard]] QList<QRect> availableAreas() const override { return areas; }
    [[nodiscard]] QPoint pointerPosition() const override { return pointer; }
    [[nodiscard]] double refreshRateAt(QPoint) const override { return 60; }
};

} // namespace quillmere::testing
