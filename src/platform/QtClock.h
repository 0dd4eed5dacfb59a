#pragma once

#include "Clock.h"

namespace quillmere::platform {

// Production clock: system time and QTimer-driven delays on the context's event loop.
class QtClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override;

protected:
    std::function<void()> schedule(std::chrono::milliseconds delay, QObject *context,
                                   std::function<void()> fire) override;
};

} // namespace quillmere::platform
