#include "AppStoreFixture.h"

using namespace quillmere::model;
using namespace quillmere::testing;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kDay = 24 * 3600;

TEST_F(AppStoreTest, RecordingAGenerationCountsItAndRemembersTheFirstUse)
{
    AppStore &store = mac.start();
    const QDateTime firstUse = clock.now();
    store.recordGeneration();
    clock.advance(std::chrono::hours(48));
    store.recordGeneration();
    EXPECT_EQ(mac.preferences.integer(u"totalGenerationCount"_s), 2);
    EXPECT_EQ(mac.preferences.date(u"firstUseDate"_s), firstUse);
}

struct ReviewCase {
    const char *name;
    qint64 generations;
    QVariant firstUse; // seconds before now, or a value of another type
    std::optional<qint64> lastPromptAgo;
    bool asks;
};

class ReviewRequest : public AppStoreTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewRequest, IsMadeOnlyForRegularUsersAndOnlyEveryNinetyDays)
{
    const ReviewCase &c = GetParam();
    const QDateTime now = clock.now();
    mac.preferences.setValue(u"totalGenerationCount"_s, c.generations);
    if (c.firstUse.metaType() == QMetaType::fromType<qint64>())
        mac.preferences.setValue(u"firstUseDate"_s, now.addSecs(-c.firstUse.toLongLong()));
    else if (c.firstUse.isValid())
        mac.preferences.setValue(u"firstUseDate"_s, c.firstUse);
    const QVariant lastPrompt = c.lastPromptAgo ? QVariant(now.addSecs(-*c.lastPromptAgo)) : QVariant();
    if (lastPrompt.isValid())
        mac.preferences.setValue(u"lastReviewPromptDate"_s, lastPrompt);
    AppStore &store = mac.start();
    int published = 0;
    QObject::connect(&store, &AppStore::reviewRequestTriggerChanged, &store, [&] { ++published; });

    store.requestReviewIfEligible();
    EXPECT_EQ(mac.preferences.storedValues().value(u"lastReviewPromptDate"_s),
              c.asks ? QVariant(now) : quillmere::platform::Preferences::normalised(lastPrompt));
    clock.advance(1499ms);
    EXPECT_EQ(store.reviewRequestTrigger(), 0);
    clock.advance(1ms);
    EXPECT_EQ(store.reviewRequestTrigger(), c.asks ? 1 : 0);
    EXPECT_EQ(published, c.asks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ReviewRequest,
                         ::testing::Values(ReviewCase{"TenGenerationsOverEightDays", 10, 8 * kDay, std::nullopt, true},
                                           ReviewCase{"NineGenerations", 9, 8 * kDay, std::nullopt, false},
                                           ReviewCase{"SixDaysOfUse", 10, 6 * kDay, std::nullopt, false},
                                           ReviewCase{"ExactlySevenDays", 10, 7 * kDay, std::nullopt, true},
                                           ReviewCase{"NoFirstUse", 10, QVariant(), std::nullopt, false},
                                           ReviewCase{"FirstUseThatIsNoDate", 10, u"2020-01-01"_s, std::nullopt, false},
                                           ReviewCase{"AskedThirtyDaysAgo", 50, 200 * kDay, 30 * kDay, false},
                                           ReviewCase{"AskedNinetyDaysAgo", 50, 200 * kDay, 90 * kDay, true},
                                           ReviewCase{"AskedNinetyOneDaysAgo", 50, 200 * kDay, 91 * kDay, true}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(AppStoreTest, ASecondRequestWithinNinetyDaysDoesNothing)
{
    AppStore &store = mac.start();
    for (int i = 0; i < 10; ++i)
        store.recordGeneration();
    clock.advance(std::chrono::hours(8 * 24));
    store.requestReviewIfEligible();
    clock.advance(1500ms);
    ASSERT_EQ(store.reviewRequestTrigger(), 1);

    const QVariant asked = mac.preferences.object(u"lastReviewPromptDate"_s);
    clock.advance(std::chrono::hours(89 * 24));
    store.recordGeneration();
    store.requestReviewIfEligible();
    clock.advance(1500ms);
    EXPECT_EQ(store.reviewRequestTrigger(), 1);
    EXPECT_EQ(mac.preferences.object(u"lastReviewPromptDate"_s), asked);
}

TEST_F(AppStoreTest, APendingReviewRequestDiesWithItsStore)
{
    mac.preferences.setValue(u"totalGenerationCount"_s, qint64(10));
    mac.preferences.setValue(u"firstUseDate"_s, clock.now().addDays(-8));
    mac.start().requestReviewIfEligible();
    EXPECT_EQ(clock.pendingTaskCount(), 1u);
    AppStore &restarted = mac.start();
    clock.advance(2s);
    EXPECT_EQ(clock.pendingTaskCount(), 0u);
    EXPECT_EQ(restarted.reviewRequestTrigger(), 0);
}

} // namespace
