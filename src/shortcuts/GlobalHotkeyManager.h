#pragma once

#include "platform/Clock.h"
#include "platform/GlobalHotkeys.h"

#include <QObject>
#include <QString>

#include <array>

namespace quillmere::platform {
class Preferences;
}

namespace quillmere::shortcuts {

// The two system-wide shortcuts: one opens the writing panel (Super+W), the other starts and stops
// dictation (Super+D). Each is a preference the user can change, because desktops often keep Super
// chords for themselves. A press is signalled on a later turn of the event loop, never inside the
// desktop's key event.
class GlobalHotkeyManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString panelShortcut READ panelShortcut NOTIFY shortcutsChanged)
    Q_PROPERTY(QString dictationShortcut READ dictationShortcut NOTIFY shortcutsChanged)
    // Why a shortcut does not work, for the settings; empty while it works or is not registered.
    Q_PROPERTY(QString panelShortcutProblem READ panelShortcutProblem NOTIFY shortcutsChanged)
    Q_PROPERTY(QString dictationShortcutProblem READ dictationShortcutProblem NOTIFY shortcutsChanged)

public:
    enum class Shortcut { panel, dictation };
    enum class Status {
        released,    // not registered, or released at exit
        active,      // a press fires it
        taken,       // another application holds the chord
        noKey,       // the keyboard layout has no key for it
        duplicate,   // the dictation chord is the panel's
        unavailable, // the desktop offers no global shortcuts
    };

    static constexpr QLatin1StringView panelShortcutKey{"panelShortcut"};
    static constexpr QLatin1StringView dictationShortcutKey{"dictationShortcut"};
    static const platform::Hotkey defaultPanelShortcut;
    static const platform::Hotkey defaultDictationShortcut;

    // `hotkeys` is null where the desktop has no global shortcuts for applications.
    GlobalHotkeyManager(platform::GlobalHotkeys *hotkeys, platform::Preferences &preferences, platform::Clock &clock,
                        QObject *parent = nullptr);
    ~GlobalHotkeyManager() override;

    // Takes both chords from the preferences; a second call does nothing.
    void registerShortcuts();
    // Gives both chords back; presses not yet delivered are dropped.
    void release();

    // Stores a new chord; while registered it is taken at once. The reason (English, as logged)
    // when the text is no shortcut; nothing changes then.
    QString setShortcut(Shortcut shortcut, const QString &text);

    [[nodiscard]] platform::Hotkey hotkey(Shortcut shortcut) const { return slot(shortcut).hotkey; }
    [[nodiscard]] Status status(Shortcut shortcut) const { return slot(shortcut).status; }
    // A sentence for the user ("Super+W is used by another application"); empty unless it failed.
    [[nodiscard]] QString problem(Shortcut shortcut) const;

    [[nodiscard]] QString panelShortcut() const;
    [[nodiscard]] QString dictationShortcut() const;
    [[nodiscard]] QString panelShortcutProblem() const { return problem(Shortcut::panel); }
    [[nodiscard]] QString dictationShortcutProblem() const { return problem(Shortcut::dictation); }

Q_SIGNALS:
    void shortcutsChanged();
    // The user pressed the writing panel's shortcut.
    void panelShortcutPressed();
    // The user pressed the dictation shortcut.
    void dictationShortcutPressed();

private:
    struct Slot {
        platform::Hotkey hotkey;
        Status status = Status::released;
    };

    [[nodiscard]] const Slot &slot(Shortcut shortcut) const { return m_slots.at(static_cast<std::size_t>(shortcut)); }
    Slot &slot(Shortcut shortcut) { return m_slots.at(static_cast<std::size_t>(shortcut)); }
    [[nodiscard]] platform::Hotkey preferredHotkey(Shortcut shortcut) const;
    void grab(Shortcut shortcut);
    void onPressed(int id);

    platform::GlobalHotkeys *m_hotkeys;
    platform::Preferences &m_preferences;
    platform::Clock &m_clock;
    std::array<Slot, 2> m_slots;
    bool m_registered = false;
};

} // namespace quillmere::shortcuts
