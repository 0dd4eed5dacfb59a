#pragma once

#include "AppTypes.h"
#include "CustomPrompt.h"
#include "TileGroup.h"

#include <QByteArray>
#include <QHash>

#include <optional>

namespace quillmere::platform {
class Clock;
class Preferences;
} // namespace quillmere::platform

namespace quillmere::model {

// The store's values in the user's preferences: how they are read at start and written on each
// change. A stored list that cannot be read is copied aside before it is first overwritten.
class StoredValues {
public:
    struct Loaded {
        QList<TileGroup> groups;
        QList<CustomPrompt> customPrompts;
        AppTheme appTheme = AppTheme::system;
        bool launchAtLogin = false;
        bool syncEnabled = false;
        bool onboardingCompleted = false;
    };

    StoredValues(platform::Preferences &preferences, platform::Clock &clock);

    // Reads every value, falling back to the defaults for what is absent or unreadable. Also
    // settles the onboarding flag of an installation that never stored one, and drops the
    // language overrides so that the application follows the system's language order.
    [[nodiscard]] Loaded load();

    // Whether this machine has tile groups of its own, readable or not.
    [[nodiscard]] bool hasGroups() const;

    // Both return the bytes they stored.
    QByteArray saveGroups(const QList<TileGroup> &groups);
    QByteArray saveCustomPrompts(const QList<CustomPrompt> &prompts);
    void saveAppTheme(AppTheme theme);
    void saveLaunchAtLogin(bool launch);
    void saveSyncEnabled(bool sync);
    void saveOnboardingCompleted(bool completed);

private:
    template <typename Decode> auto readList(const QString &key, Decode decode);
    QByteArray saveList(const QString &key, const QByteArray &data);
    void preserveUnreadable(const QString &key);

    platform::Preferences &m_preferences;
    platform::Clock &m_clock;
    // Stored lists that could not be read at start, kept until they would be overwritten.
    QHash<QString, QByteArray> m_unreadableValues;
};

} // namespace quillmere::model
