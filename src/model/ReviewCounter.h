#pragma once

#include <QObject>

namespace quillmere::platform {
class Clock;
class Preferences;
} // namespace quillmere::platform

namespace quillmere::model {

// Counts finished generations and decides when to ask the user for an app review: after ten
// generations and a week of use, and then at most every ninety days.
class ReviewCounter : public QObject {
    Q_OBJECT
public:
    ReviewCounter(platform::Preferences &preferences, platform::Clock &clock);

    // Each increment asks the user interface to show the review request once.
    [[nodiscard]] int trigger() const { return m_trigger; }

    // Called in this order after each successful generation.
    void recordGeneration();
    void requestReviewIfEligible();

Q_SIGNALS:
    void triggerChanged();

private:
    platform::Preferences &m_preferences;
    platform::Clock &m_clock;
    int m_trigger = 0;
};

} // namespace quillmere::model
