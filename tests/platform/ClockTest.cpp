/*
 * Exercises two clocks behind one scheduling interface: a manual clock that moves only when the
 * test advances it, and a Qt clock driven by the real event loop. Each task is scheduled with
 * runAfter against an owner object and returns a handle that can be cancelled or asked whether it
 * is still pending.
 */
#include "platform/QtClock.h"
#include "platform/fake/ManualClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using quillmere::platform::ManualClock;
using quillmere::platform::QtClock;

TEST(ManualClock, RunsDueTasksInTimeOrderAndTracksNow)
{
    ManualClock clock;
    QObject owner;
    const QDateTime start = clock.now();
    QStringList ran;
    QList<qint64> seenAt;
    clock.runAfter(300ms, &owner, [&] {
        ran << QStringLiteral("300");
        seenAt << start.msecsTo(clock.now());
    });
    clock.runAfter(100ms, &owner, [&] {
        ran << QStringLiteral("100");
        seenAt << start.msecsTo(clock.now());
        // Scheduled while running, still inside the advanced window.
        clock.runAfter(50ms, &owner, [&] { ran << QStringLiteral("150"); });
    });
    clock.runAfter(100ms, &owner, [&] { ran << QStringLiteral("100b"); });

    // At 99 ms nothing is due yet, because both 100 ms tasks need one more millisecond.
    clock.advance(99ms);
    EXPECT_TRUE(ran.isEmpty());
    // Now at 250 ms, the two 100 ms tasks run in the order they were scheduled. The 50 ms task
    // added at 100 ms then falls due at 150, while the 300 ms task still waits.
    clock.advance(151ms);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("100"), QStringLiteral("100b"), QStringLiteral("150")}));
    EXPECT_EQ(start.msecsTo(clock.now()), 250);
    clock.advance(50ms);
    EXPECT_EQ(ran.last(), QStringLiteral("300"));
    // Each task sees now() at its own due time, 100 and 300, not at the end of the advance that
    // ran it.
    EXPECT_EQ(seenAt, (QList<qint64>{100, 300}));
}

TEST(ManualClock, CancelledTasksAndTasksOfDestroyedOwnersDoNotRun)
{
    ManualClock clock;
    auto owner = std::make_unique<QObject>();
    QObject keeper;
    int runs = 0;
    auto cancelled = clock.runAfter(10ms, &keeper, [&] { ++runs; });
    clock.runAfter(10ms, owner.get(), [&] { ++runs; });
    auto kept = clock.runAfter(10ms, &keeper, [&] { runs += 10; });
    EXPECT_TRUE(cancelled.isPending());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());
    // Destroying the owner drops its task, so only the kept task's 10 is counted.
    owner.reset();
    clock.advance(1s);
    EXPECT_EQ(runs, 10);
    EXPECT_FALSE(kept.isPending());
    EXPECT_EQ(clock.pendingTaskCount(), 0U);
}

TEST(QtClock, RunsOnTheEventLoopAndCanBeCancelled)
{
    QtClock clock;
    QObject owner;
    QEventLoop loop;
    bool cancelledRan = false;
    auto cancelled = clock.runAfter(5ms, &owner, [&] { cancelledRan = true; });
    cancelled.cancel();
    bool ran = false;
    clock.runAfter(20ms, &owner, [&] {
        ran = true;
        loop.quit();
    });
    // This fallback quit after five seconds keeps a task that never fires from hanging the test.
    QTimer::singleShot(5s, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(cancelledRan);
    EXPECT_LT(std::abs(clock.now().secsTo(QDateTime::currentDateTimeUtc())), 2);
}
