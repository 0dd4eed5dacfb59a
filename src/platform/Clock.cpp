/*
 * Keeps a task's pending and cancel state, shared by every copy of its handle, and wraps each task
 * so that cancellation and a destroyed context are checked when the timer fires.
 */
#include "Clock.h"

namespace quillmere::platform {

void TaskHandle::cancel()
{
    if (!m_state || !m_state->pending)
        return;
    m_state->pending = false;
    // onCancel is emptied before it runs, so the timer's stop function is dropped from the shared
    // state.
    if (auto stop = std::exchange(m_state->onCancel, {}))
        stop();
}

bool TaskHandle::isPending() const
{
    return m_state && m_state->pending;
}

TaskHandle Clock::runAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> task)
{
    auto state = std::make_shared<TaskHandle::State>();
    QPointer<QObject> guard(context);
    auto fire = [state, guard, task = std::move(task)] {
        // A cancelled task whose timer could not be stopped still fires; this drops it.
        if (!state->pending)
            return;
        state->pending = false;
        state->onCancel = {};
        // A destroyed context still ends the task as run, but the task is skipped.
        if (guard)
            task();
    };
    state->onCancel = schedule(delay, context, std::move(fire));
    return TaskHandle(state);
}

} // namespace quillmere::platform
