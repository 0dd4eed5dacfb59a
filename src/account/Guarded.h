#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace quillmere::account {

// `done` wrapped so that it does nothing once `context` is gone: answers to a caller that may have
// gone away while the request was under way.
template <typename... Args>
[[nodiscard]] std::function<void(Args...)> guarded(QObject *context, std::function<void(Args...)> done)
{
    return [guard = QPointer<QObject>(context), done = std::move(done)](Args... args) {
        if (guard)
            done(std::move(args)...);
    };
}

// Calls `call` on the next turn of the context's event loop, unless the context is gone by then:
// an answer known at once still arrives later, as every other answer does.
inline void callSoon(QObject *context, std::function<void()> call)
{
    QTimer::singleShot(0, context, std::move(call));
}

} // namespace quillmere::account
