#include "GlobalHotkeyManager.h"

#include "ShortcutText.h"
#include "ShortcutsLogging.h"

#include "platform/Preferences.h"
#include "text/Translation.h"

using namespace Qt::StringLiterals;
using GrabResult = quillmere::platform::GlobalHotkeys::GrabResult;

namespace quillmere::shortcuts {

const platform::Hotkey GlobalHotkeyManager::defaultPanelShortcut{Qt::MetaModifier, Qt::Key_W};
const platform::Hotkey GlobalHotkeyManager::defaultDictationShortcut{Qt::MetaModifier, Qt::Key_D};

namespace {

using Shortcut = GlobalHotkeyManager::Shortcut;
constexpr Shortcut kShortcuts[] = {Shortcut::panel, Shortcut::dictation};

// The grab's id: 1 for the panel, 2 for dictation.
int idOf(Shortcut shortcut)
{
    return static_cast<int>(shortcut) + 1;
}

QLatin1StringView preferenceKey(Shortcut shortcut)
{
    return shortcut == Shortcut::panel ? GlobalHotkeyManager::panelShortcutKey
                                       : GlobalHotkeyManager::dictationShortcutKey;
}

QString purpose(Shortcut shortcut)
{
    return shortcut == Shortcut::panel ? u"the writing panel's shortcut"_s : u"the dictation shortcut"_s;
}

} // namespace

GlobalHotkeyManager::GlobalHotkeyManager(platform::GlobalHotkeys *hotkeys, platform::Preferences &preferences,
                                         platform::Clock &clock, QObject *parent)
    : QObject(parent), m_hotkeys(hotkeys), m_preferences(preferences), m_clock(clock)
{
    for (const Shortcut shortcut : kShortcuts)
        slot(shortcut).hotkey = preferredHotkey(shortcut);
    if (m_hotkeys != nullptr)
        connect(m_hotkeys, &platform::GlobalHotkeys::pressed, this, &GlobalHotkeyManager::onPressed);
}

GlobalHotkeyManager::~GlobalHotkeyManager()
{
    release();
}

platform::Hotkey GlobalHotkeyManager::preferredHotkey(Shortcut shortcut) const
{
    const platform::Hotkey fallback = shortcut == Shortcut::panel ? defaultPanelShortcut : defaultDictationShortcut;
    const QString key = preferenceKey(shortcut);
    const QVariant stored = m_preferences.object(key);
    if (!stored.isValid())
        return fallback;
    const std::optional<QString> text = m_preferences.string(key);
    const auto parsed = text ? parseShortcut(*text) : std::variant<platform::Hotkey, QString>(u"it is not text"_s);
    if (const auto *hotkey = std::get_if<platform::Hotkey>(&parsed))
        return *hotkey;
    qCWarning(lcShortcuts).noquote() << u"The preference %1 (%2) is not a shortcut: %3. Using %4 instead."_s.arg(
        key, text ? u'"' + *text + u'"' : stored.toString(), std::get<QString>(parsed), shortcutText(fallback));
    return fallback;
}

void GlobalHotkeyManager::registerShortcuts()
{
    if (m_registered)
        return;
    m_registered = true;
    if (m_hotkeys == nullptr) {
        qCWarning(lcShortcuts) << "This desktop has no global shortcuts for applications: bind"
                               << R"("quillmere-cli panel" and "quillmere-cli dictate" in its keyboard settings.)";
    }
    for (const Shortcut shortcut : kShortcuts)
        grab(shortcut);
    Q_EMIT shortcutsChanged();
}

void GlobalHotkeyManager::grab(Shortcut shortcut)
{
    Slot &target = slot(shortcut);
    if (m_hotkeys == nullptr) {
        target.status = Status::unavailable;
        return;
    }
    const QString text = shortcutText(target.hotkey);
    if (shortcut == Shortcut::dictation && target.hotkey == slot(Shortcut::panel).hotkey) {
        m_hotkeys->release(idOf(shortcut));
        target.status = Status::duplicate;
        qCWarning(lcShortcuts).noquote() << u"%1 is already the writing panel's shortcut: %2 stays off."_s.arg(
            text, purpose(shortcut));
        return;
    }
    switch (m_hotkeys->grab(idOf(shortcut), target.hotkey)) {
    case GrabResult::grabbed:
        target.status = Status::active;
        qCInfo(lcShortcuts).noquote() << u"%1 is %2."_s.arg(text, purpose(shortcut));
        return;
    case GrabResult::taken:
        target.status = Status::taken;
        qCWarning(lcShortcuts).noquote()
            << u"%1 is used by another application: %2 will not work until it is changed."_s.arg(text,
                                                                                                 purpose(shortcut));
        return;
    case GrabResult::noKey:
        target.status = Status::noKey;
        qCWarning(lcShortcuts).noquote() << u"No key of this keyboard layout types %1: %2 will not work."_s.arg(
            text, purpose(shortcut));
        return;
    }
}

void GlobalHotkeyManager::release()
{
    if (!m_registered)
        return;
    m_registered = false;
    for (const Shortcut shortcut : kShortcuts) {
        if (m_hotkeys != nullptr)
            m_hotkeys->release(idOf(shortcut));
        slot(shortcut).status = Status::released;
    }
    Q_EMIT shortcutsChanged();
}

QString GlobalHotkeyManager::setShortcut(Shortcut shortcut, const QString &text)
{
    const auto parsed = parseShortcut(text);
    if (const auto *reason = std::get_if<QString>(&parsed))
        return *reason;
    slot(shortcut).hotkey = std::get<platform::Hotkey>(parsed);
    m_preferences.setValue(preferenceKey(shortcut), shortcutText(slot(shortcut).hotkey));
    if (m_registered) {
        grab(shortcut);
        // The panel's chord decides whether dictation's is a duplicate.
        if (shortcut == Shortcut::panel)
            grab(Shortcut::dictation);
    }
    Q_EMIT shortcutsChanged();
    return {};
}

QString GlobalHotkeyManager::problem(Shortcut shortcut) const
{
    const QString text = shortcutText(hotkey(shortcut));
    switch (status(shortcut)) {
    case Status::released:
    case Status::active:
        return {};
    case Status::taken:
        return Quillmere::tr("%1 is used by another application").arg(text);
    case Status::noKey:
        return Quillmere::tr("No key of this keyboard layout types %1").arg(text);
    case Status::duplicate:
        return Quillmere::tr("%1 is already the shortcut of the writing panel").arg(text);
    case Status::unavailable:
        return Quillmere::tr("This desktop does not let applications have global shortcuts");
    }
    return {};
}

QString GlobalHotkeyManager::panelShortcut() const
{
    return shortcutText(hotkey(Shortcut::panel));
}

QString GlobalHotkeyManager::dictationShortcut() const
{
    return shortcutText(hotkey(Shortcut::dictation));
}

void GlobalHotkeyManager::onPressed(int id)
{
    for (const Shortcut shortcut : kShortcuts) {
        if (idOf(shortcut) != id || status(shortcut) != Status::active)
            continue;
        // Never inside the desktop's event; a release before this turn drops the press.
        m_clock.runAfter(std::chrono::milliseconds(0), this, [this, shortcut] {
            if (status(shortcut) != Status::active)
                return;
            if (shortcut == Shortcut::panel)
                Q_EMIT panelShortcutPressed();
            else
                Q_EMIT dictationShortcutPressed();
        });
    }
}

} // namespace quillmere::shortcuts
