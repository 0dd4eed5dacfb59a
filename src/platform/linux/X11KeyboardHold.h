#pragma once

#include "platform/KeyboardHold.h"

#include <QWindow>

namespace quillmere::platform {

// Holds the keyboard with an X11 keyboard grab on a window of our own that the window manager never
// sees (override-redirect, off screen), so it is mapped and can take the grab at once, also in the
// instant the global shortcut is pressed. Qt turns the keys it receives into key events with their
// text, as it does for any of our windows.
class X11KeyboardHold final : public KeyboardHold {
public:
    X11KeyboardHold();
    ~X11KeyboardHold() override;

    bool hold() override;
    void pause() override;
    QList<HeldKey> release() override;
    [[nodiscard]] bool isHolding() const override { return m_state == State::holding; }

private:
    enum class State { idle, holding, paused };

    class Catcher final : public QWindow {
    public:
        explicit Catcher(X11KeyboardHold &hold);

    protected:
        void keyPressEvent(QKeyEvent *event) override;

    private:
        X11KeyboardHold &m_hold;
    };

    void letGo();

    Catcher m_catcher;
    QList<HeldKey> m_keys;
    State m_state = State::idle;
};

} // namespace quillmere::platform
