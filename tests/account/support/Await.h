#pragma once

#include <QObject>
#include <QTest>

#include <optional>

namespace quillmere::accounttest {

inline constexpr int kAnswerTimeoutMs = 15'000;

// Starts an operation that answers through a callback and waits (bounded) for its answer:
//   await<AuthResult>([&](QObject *context, auto done) { service.sendEmailCode(email, context, done); });
template <typename T, typename Start> std::optional<T> await(Start start, int timeoutMs = kAnswerTimeoutMs)
{
    std::optional<T> answer;
    QObject context;
    start(&context, [&answer](const T &value) { answer = value; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, timeoutMs))
        return std::nullopt;
    return answer;
}

} // namespace quillmere::accounttest
