#pragma once

#include <QObject>

namespace quillmere::platform {

// A key with modifiers, in Qt's names: Qt::MetaModifier is the Super (logo) key.
struct Hotkey {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key = Qt::Key_unknown;

    friend bool operator==(const Hotkey &a, const Hotkey &b) { return a.modifiers == b.modifiers && a.key == b.key; }
};

// Key chords that reach this application whichever application is in front.
class GlobalHotkeys : public QObject {
    Q_OBJECT
public:
    enum class GrabResult {
        grabbed,
        taken, // another application holds the chord
        noKey, // no key of the current keyboard layout types the chord's key
    };

    using QObject::QObject;

    // Takes the chord for `id`, giving up what `id` held before. Taken or not, the answer is final
    // for this chord until it is grabbed again.
    virtual GrabResult grab(int id, const Hotkey &hotkey) = 0;
    virtual void release(int id) = 0;

Q_SIGNALS:
    // Once per press: a chord held down does not repeat until its key is released. Emitted while
    // the desktop's key event is handled.
    void pressed(int id);
};

} // namespace quillmere::platform
