/*
 * Tests which copy of the program keeps running when several start on one fake session bus. The
 * first start becomes primary. Later starts hand their request over and report handedOver:
 * activate, open with links, or nothing when started without a request. Hooks on the session make
 * the running copy vanish, or the bus stop, during a send, which covers the race and failure
 * paths.
 */
#include "app/SingleInstance.h"

#include "platform/fake/FakeApplicationBus.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere;
using app::SingleInstance;
using platform::ApplicationBus;
using platform::FakeApplicationBus;
using Outcome = SingleInstance::Outcome;
using Request = ApplicationBus::Request;

namespace {

const QStringList actions{u"panel"_s, u"dictate"_s};
// An activate request carries no links, so both of its other fields are left empty.
const Request activate{Request::Kind::activate, {}, {}};

class Launches : public ::testing::Test {
protected:
    platform::FakeSessionBus session;
    FakeApplicationBus first{session};
    // Two buses on the same session stand for two processes.
    FakeApplicationBus second{session};
};

TEST_F(Launches, TheFirstRunsAndLaterOnesHandOverWhatTheyWereAskedThenEnd)
{
    ASSERT_EQ(SingleInstance::start(first, actions, activate).outcome, Outcome::primary);
    // The spies attach to the first copy's bus, where handed-over requests arrive.
    QSignalSpy activated(&first, &ApplicationBus::activateRequested);
    QSignalSpy opened(&first, &ApplicationBus::openRequested);

    EXPECT_EQ(SingleInstance::start(second, actions, activate).outcome, Outcome::handedOver);
    EXPECT_EQ(activated.count(), 1);

    const QStringList links{u"quillmere://auth-callback#access_token=a"_s, u"quillmere://library"_s};
    EXPECT_EQ(SingleInstance::start(second, actions, Request{Request::Kind::open, links, {}}).outcome,
              Outcome::handedOver);
    ASSERT_EQ(opened.count(), 1);
    // The open signal's first argument carries the links in the order they were given.
    EXPECT_EQ(opened.first().first().toStringList(), links);

    // Started again at login while running: nothing to hand over.
    EXPECT_EQ(SingleInstance::start(second, actions, std::nullopt).outcome, Outcome::handedOver);
    EXPECT_EQ(activated.count(), 1);
    // The first bus still owns the session after all of the later starts.
    EXPECT_EQ(session.owner, &first);
}

TEST_F(Launches, WhenTheRunningCopyQuitsMeanwhileTheLaunchRunsItself)
{
    auto running = std::make_unique<FakeApplicationBus>(session);
    ASSERT_EQ(SingleInstance::start(*running, actions, activate).outcome, Outcome::primary);
    // beforeSend runs just before the second copy sends. It destroys the first copy, so the
    // hand-over finds no one and the second copy takes ownership.
    session.beforeSend = [&] { running.reset(); };

    EXPECT_EQ(SingleInstance::start(second, actions, activate).outcome, Outcome::primary);
    EXPECT_EQ(session.owner, &second);
}

TEST_F(Launches, WithoutABusItRunsAloneAndSaysWhy)
{
    // running set to false stands for having no session bus at all.
    session.running = false;
    const SingleInstance started = SingleInstance::start(first, actions, activate);
    EXPECT_EQ(started.outcome, Outcome::alone);
    EXPECT_EQ(started.message, u"no session bus"_s);
}

TEST_F(Launches, ARunningCopyThatDoesNotAnswerIsAFailureWithItsReason)
{
    ASSERT_EQ(SingleInstance::start(first, actions, activate).outcome, Outcome::primary);
    // The bus stops during the send. With a primary present but no reply, the outcome is failed
    // rather than alone.
    session.beforeSend = [&] { session.running = false; };
    const SingleInstance started = SingleInstance::start(second, actions, activate);
    EXPECT_EQ(started.outcome, Outcome::failed);
    EXPECT_TRUE(started.message.startsWith(u"Quillmere is already running but did not answer"_s));
}

} // namespace
