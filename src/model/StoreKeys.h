#pragma once

#include <QString>

namespace quillmere::model {

// The keys of the store's values in the user's preferences. The synced values (tile groups,
// custom prompts, theme) have the same key and the same form in the sync store.
struct StoreKeys {
    static inline const QString tileGroups = QStringLiteral("tileGroups");
    static inline const QString customPrompts = QStringLiteral("customPrompts");
    static inline const QString appTheme = QStringLiteral("appTheme");
    static inline const QString launchAtLogin = QStringLiteral("launchAtLogin");
    static inline const QString syncEnabled = QStringLiteral("iCloudSync");
    static inline const QString onboardingCompleted = QStringLiteral("onboardingCompleted");
    static inline const QString firstUseDate = QStringLiteral("firstUseDate");
    static inline const QString totalGenerationCount = QStringLiteral("totalGenerationCount");
    static inline const QString lastReviewPromptDate = QStringLiteral("lastReviewPromptDate");
    static inline const QString lastAppVersion = QStringLiteral("lastAppVersion");
    static inline const QString seenDefaultActions = QStringLiteral("seenDefaultActions");
};

} // namespace quillmere::model
