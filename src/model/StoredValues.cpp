/*
 * Reads the store's values from the preferences at start and writes each one back when it changes.
 * Lists are decoded by the record coders; bytes that fail to decode are remembered by key, and
 * saveList copies them to a timestamped backup key before the first write over them. load must run
 * before any save for that backup to happen, since only load fills the table of unreadable values.
 */
#include "StoredValues.h"

#include "DefaultTiles.h"
#include "ModelLogging.h"
#include "RecordCoding.h"
#include "StoreKeys.h"

#include "platform/Clock.h"
#include "platform/Preferences.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

StoredValues::StoredValues(platform::Preferences &preferences, platform::Clock &clock)
    : m_preferences(preferences), m_clock(clock)
{
}

// The decoded list, or nothing when the key holds no bytes or bytes that do not decode.
template <typename Decode> auto StoredValues::readList(const QString &key, Decode decode)
{
    // Absent bytes give an empty result without touching the unreadable table; only bytes that are
    // present but fail to decode are recorded.
    const std::optional<QByteArray> stored = m_preferences.data(key);
    if (!stored)
        return decltype(decode(*stored))();
    auto list = decode(*stored);
    if (!list)
        m_unreadableValues.insert(key, *stored);
    return list;
}

StoredValues::Loaded StoredValues::load()
{
    // The registered default applies only while no theme is stored, so an explicit choice always
    // wins.
    m_preferences.registerDefaults({{StoreKeys::appTheme, rawValue(AppTheme::system)}});

    Loaded loaded;
    std::optional<QList<TileGroup>> groups = readList(StoreKeys::tileGroups, decodeTileGroups);
    // Absent and undecodable groups both fall back to the built-in default groups.
    loaded.groups = groups ? std::move(*groups) : defaultTileGroups();
    loaded.customPrompts = readList(StoreKeys::customPrompts, decodeCustomPrompts).value_or(QList<CustomPrompt>());
    loaded.appTheme =
        appThemeFromRawValue(m_preferences.string(StoreKeys::appTheme).value_or(QString())).value_or(AppTheme::system);
    const QVariant launchAtLogin = m_preferences.object(StoreKeys::launchAtLogin);
    // Only a value stored as a real bool counts; any other stored type, such as a string, reads as
    // off.
    loaded.launchAtLogin = launchAtLogin.metaType() == QMetaType::fromType<bool>() && launchAtLogin.toBool();
    loaded.syncEnabled = m_preferences.boolean(StoreKeys::syncEnabled);

    if (m_preferences.contains(StoreKeys::onboardingCompleted)) {
        loaded.onboardingCompleted = m_preferences.boolean(StoreKeys::onboardingCompleted);
    } else {
        // An installation that already has groups (readable or not), a first-use date or a
        // recorded version is taken as past onboarding, so updating users skip it.
        const bool existingUser = hasGroups() || m_preferences.contains(StoreKeys::firstUseDate) ||
                                  m_preferences.string(StoreKeys::lastAppVersion).has_value();
        loaded.onboardingCompleted = existingUser;
        // The settled flag is stored, so this guess is made only on the first start that finds no
        // flag.
        m_preferences.setValue(StoreKeys::onboardingCompleted, existingUser);
    }

    m_preferences.remove(u"AppleLanguages"_s);
    m_preferences.remove(u"appLanguage"_s);
    return loaded;
}

bool StoredValues::hasGroups() const
{
    return m_preferences.data(StoreKeys::tileGroups).has_value();
}

QByteArray StoredValues::saveGroups(const QList<TileGroup> &groups)
{
    return saveList(StoreKeys::tileGroups, encodeTileGroups(groups));
}

QByteArray StoredValues::saveCustomPrompts(const QList<CustomPrompt> &prompts)
{
    return saveList(StoreKeys::customPrompts, encodeCustomPrompts(prompts));
}

void StoredValues::saveAppTheme(AppTheme theme)
{
    m_preferences.setValue(StoreKeys::appTheme, rawValue(theme));
}

void StoredValues::saveLaunchAtLogin(bool launch)
{
    m_preferences.setValue(StoreKeys::launchAtLogin, launch);
}

void StoredValues::saveSyncEnabled(bool sync)
{
    m_preferences.setValue(StoreKeys::syncEnabled, sync);
}

void StoredValues::saveOnboardingCompleted(bool completed)
{
    m_preferences.setValue(StoreKeys::onboardingCompleted, completed);
}

QByteArray StoredValues::saveList(const QString &key, const QByteArray &data)
{
    // Must run before the write, or the unreadable bytes would be lost under the same key.
    preserveUnreadable(key);
    m_preferences.setValue(key, data);
    return data;
}

// A stored value that could not be read is copied aside once, right before it is overwritten,
// so that a single malformed tile never costs the user the rest of their tiles.
void StoredValues::preserveUnreadable(const QString &key)
{
    const auto it = m_unreadableValues.constFind(key);
    if (it == m_unreadableValues.constEnd())
        return;
    // The backup key is the original key plus ".unreadable-" and the current UTC time written as
    // year, month, day, "T", hours, minutes, seconds and "Z".
    const QString backupKey = key + ".unreadable-"_L1 + m_clock.now().toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    m_preferences.setValue(backupKey, it.value());
    qCWarning(lcModel) << "kept the unreadable value of" << key << "under" << backupKey;
    // Erasing the entry makes later saves write over the key without making another backup.
    m_unreadableValues.erase(it);
}

} // namespace quillmere::model
