#include "ShortcutText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillmere::shortcuts {

namespace {

constexpr int kHighestFunctionKey = 24;

// clang-format off
const struct {
    Qt::KeyboardModifier modifier;
    QLatin1StringView name;
    QLatin1StringView alias;
} kModifiers[] = {
    {Qt::MetaModifier,    "Super"_L1, "Meta"_L1},
    {Qt::ControlModifier, "Ctrl"_L1,  "Control"_L1},
    {Qt::AltModifier,     "Alt"_L1,   "Alt"_L1},
    {Qt::ShiftModifier,   "Shift"_L1, "Shift"_L1},
};
// clang-format on

std::optional<Qt::KeyboardModifier> modifierNamed(const QString &name)
{
    for (const auto &entry : kModifiers) {
        if (name.compare(entry.name, Qt::CaseInsensitive) == 0 || name.compare(entry.alias, Qt::CaseInsensitive) == 0)
            return entry.modifier;
    }
    return std::nullopt;
}

std::optional<Qt::Key> keyNamed(const QString &name)
{
    if (name.size() == 1) {
        const char16_t c = QChar::toUpper(name.front().unicode());
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return Qt::Key(c); // Qt's codes of letters and digits are their upper-case characters
    }
    if (name.compare("Space"_L1, Qt::CaseInsensitive) == 0)
        return Qt::Key_Space;
    if (name.size() >= 2 && name.front().toUpper() == u'F') {
        bool isNumber = false;
        const int number = name.mid(1).toInt(&isNumber);
        if (isNumber && name.at(1) != u'0' && number >= 1 && number <= kHighestFunctionKey)
            return Qt::Key(Qt::Key_F1 + number - 1);
    }
    return std::nullopt;
}

QString keyName(Qt::Key key)
{
    if (key == Qt::Key_Space)
        return u"Space"_s;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return u"F%1"_s.arg(key - Qt::Key_F1 + 1);
    return {QChar(char16_t(key))};
}

} // namespace

std::variant<platform::Hotkey, QString> parseShortcut(const QString &text)
{
    const QStringList parts = text.split(u'+');
    if (text.trimmed().isEmpty())
        return u"it is empty"_s;
    platform::Hotkey hotkey;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString name = parts[i].trimmed();
        const std::optional<Qt::KeyboardModifier> modifier = modifierNamed(name);
        if (!modifier)
            return name.isEmpty() ? u"it has an empty part between two '+'"_s
                                  : u"\"%1\" is not a modifier (Super, Ctrl, Alt or Shift)"_s.arg(name);
        if (hotkey.modifiers.testFlag(*modifier))
            return u"it names %1 twice"_s.arg(name);
        hotkey.modifiers |= *modifier;
    }
    const QString name = parts.last().trimmed();
    if (name.isEmpty())
        return u"it names no key after the last '+'"_s;
    const std::optional<Qt::Key> key = keyNamed(name);
    if (!key) {
        if (modifierNamed(name))
            return u"it names no key, only modifiers"_s;
        return u"\"%1\" is not a key a shortcut can use (a letter, a digit, F1 to F24 or Space)"_s.arg(name);
    }
    hotkey.key = *key;
    if (!(hotkey.modifiers & (Qt::MetaModifier | Qt::ControlModifier | Qt::AltModifier)))
        return u"it needs Super, Ctrl or Alt, or it would take %1 from every application"_s.arg(keyName(*key));
    return hotkey;
}

QString shortcutText(const platform::Hotkey &hotkey)
{
    QString text;
    for (const auto &entry : kModifiers) {
        if (hotkey.modifiers.testFlag(entry.modifier))
            text += entry.name + u'+';
    }
    return text + keyName(hotkey.key);
}

} // namespace quillmere::shortcuts
