#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace quillmere::platform {

// A key the user typed while the keyboard was held, as the toolkit reported it.
struct HeldKey {
    int key = 0; // a Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;

    friend bool operator==(const HeldKey &, const HeldKey &) = default;
};

// Keeps what the user types away from the application in front while a window of ours is not yet
// ready for it: the panel opens over a selected text, and a letter typed before the panel has the
// keyboard would replace that text. The keys are handed over once the window is ready.
class KeyboardHold {
public:
    virtual ~KeyboardHold() = default;

    // Takes every key typed from now on, keeping those held before; false when the desktop refused
    // (another program holds the keyboard), and the keys then go where they would have gone.
    virtual bool hold() = 0;
    // Lets the keyboard go for a moment (a synthesised chord must reach the application in front);
    // the keys held so far are kept for release().
    virtual void pause() = 0;
    // Lets the keyboard go and hands over the keys held, in the order they were typed.
    virtual QList<HeldKey> release() = 0;
    [[nodiscard]] virtual bool isHolding() const = 0;
};

} // namespace quillmere::platform
