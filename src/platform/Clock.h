#pragma once

#include <QDateTime>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

namespace quillmere::platform {

// A handle to one scheduled task. Copies share the task; cancel() from any copy stops it.
class TaskHandle {
public:
    TaskHandle() = default;

    void cancel();
    // True until the task ran or was cancelled.
    [[nodiscard]] bool isPending() const;

private:
    friend class Clock;
    struct State {
        bool pending = true;
        std::function<void()> onCancel;
    };
    explicit TaskHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

// The one seam for wall time and delays: every timeout, poll and delayed step goes
// through it, so tests can drive time by hand.
class Clock {
public:
    virtual ~Clock() = default;

    [[nodiscard]] virtual QDateTime now() const = 0;

    // Runs task once after delay, on the thread of context, unless cancelled first
    // or context is destroyed before then.
    TaskHandle runAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> task);

protected:
    // Implementations run `fire` after the delay; `fire` checks cancellation and the context.
    // The returned function stops the underlying timer early (may be empty).
    virtual std::function<void()> schedule(std::chrono::milliseconds delay, QObject *context,
                                           std::function<void()> fire) = 0;
};

} // namespace quillmere::platform
