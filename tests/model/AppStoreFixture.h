#pragma once

#include "ModelSamples.h"
#include "RecordPrinters.h"
#include "StoreMachine.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace quillmere::testing {

using namespace quillmere::model;

// Two machines of one user on one sync cloud, sharing a clock that only moves when told to.
class AppStoreTest : public ::testing::Test {
protected:
    // Lets deferred work (adopting another machine's change) run, as one turn of the event loop would.
    void turnEventLoop() { clock.advance(std::chrono::milliseconds(0)); }

    platform::ManualClock clock;
    std::shared_ptr<platform::FakeSyncCloud> cloud = std::make_shared<platform::FakeSyncCloud>();
    StoreMachine mac{cloud, clock};
    StoreMachine otherMac{cloud, clock};
};

} // namespace quillmere::testing
