#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>

#include <chrono>
#include <optional>

namespace quillmere::testing {

// Runs the event loop until the condition holds or the time is up; true when it holds.
template <typename Condition>
bool runUntil(Condition &&condition, std::chrono::milliseconds timeout = std::chrono::seconds(15))
{
    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Starts an operation that answers through a callback and waits (bounded) for its answer:
//   await<AuthResult>([&](QObject *context, auto done) { service.sendEmailCode(email, context, done); });
template <typename T, typename Start>
std::optional<T> await(Start start, std::chrono::milliseconds timeout = std::chrono::seconds(15))
{
    std::optional<T> answer;
    QObject context;
    start(&context, [&answer](const T &value) { answer = value; });
    if (!runUntil([&] { return answer.has_value(); }, timeout))
        return std::nullopt;
    return answer;
}

} // namespace quillmere::testing
