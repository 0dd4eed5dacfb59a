/*
 * Keeps a running count of finished generations and the first-use date in the preferences, and
 * later checks both along with the last prompt date to decide whether to bump a trigger counter
 * that the user interface watches.
 */
#include "ReviewCounter.h"

#include "StoreKeys.h"

#include "platform/Clock.h"
#include "platform/Preferences.h"

namespace quillmere::model {

using namespace std::chrono_literals;

namespace {
constexpr qint64 kMinimumGenerations = 10;
constexpr qint64 kFirstUseAgeSeconds = 7 * 24 * 3600;
constexpr qint64 kRepeatSeconds = 90 * 24 * 3600;
constexpr auto kDelay = 1500ms;
} // namespace

ReviewCounter::ReviewCounter(platform::Preferences &preferences, platform::Clock &clock)
    : m_preferences(preferences), m_clock(clock)
{
}

void ReviewCounter::recordGeneration()
{
    // A missing count reads as zero here, so the first generation stores 1.
    m_preferences.setValue(StoreKeys::totalGenerationCount, m_preferences.integer(StoreKeys::totalGenerationCount) + 1);
    // The first-use date is written only once and is never moved forward by later generations.
    if (!m_preferences.object(StoreKeys::firstUseDate).isValid())
        m_preferences.setValue(StoreKeys::firstUseDate, m_clock.now());
}

void ReviewCounter::requestReviewIfEligible()
{
    if (m_preferences.integer(StoreKeys::totalGenerationCount) < kMinimumGenerations)
        return;
    const QDateTime now = m_clock.now();
    const std::optional<QDateTime> firstUse = m_preferences.date(StoreKeys::firstUseDate);
    // A clock set back before the stored first use gives a negative age, so the request is
    // skipped.
    if (!firstUse || firstUse->secsTo(now) < kFirstUseAgeSeconds)
        return;
    const std::optional<QDateTime> lastPrompt = m_preferences.date(StoreKeys::lastReviewPromptDate);
    if (lastPrompt && lastPrompt->secsTo(now) < kRepeatSeconds)
        return;
    // The prompt date is stored before the delay, so a second call during the delay falls under
    // the repeat rule and schedules nothing more.
    m_preferences.setValue(StoreKeys::lastReviewPromptDate, now);
    m_clock.runAfter(kDelay, this, [this] {
        ++m_trigger;
        Q_EMIT triggerChanged();
    });
}

} // namespace quillmere::model
