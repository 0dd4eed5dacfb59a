#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <utility>

namespace quillmere::server {

// Tells every open stream and every wait that the server is stopping, and counts the open streams so that
// the server can let them end before it closes its sockets.
class ShutdownCoordinator {
public:
    class Subscription;
    class StreamToken;

    void trigger();
    [[nodiscard]] bool triggered() const;

    // Waits for `duration`; false when the shutdown came first.
    bool sleepFor(std::chrono::milliseconds duration);
    // Waits until the shutdown.
    void waitForTrigger();

    // `onTrigger` runs when the shutdown comes (at once if it came already) unless the subscription ended
    // before; it must not end its own subscription.
    [[nodiscard]] Subscription subscribe(std::function<void()> onTrigger);

    [[nodiscard]] StreamToken openStream();
    // True when every stream ended within `timeout`.
    bool waitForStreamsToEnd(std::chrono::milliseconds timeout);

private:
    using Callbacks = std::list<std::function<void()>>;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_triggered = false;
    int m_openStreams = 0;
    std::mutex m_callbackMutex;
    Callbacks m_callbacks;
};

class ShutdownCoordinator::Subscription {
public:
    Subscription(ShutdownCoordinator &owner, Callbacks::iterator entry) : m_owner(&owner), m_entry(entry) {}
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription();

private:
    ShutdownCoordinator *m_owner;
    Callbacks::iterator m_entry;
};

class ShutdownCoordinator::StreamToken {
public:
    explicit StreamToken(ShutdownCoordinator &owner) : m_owner(&owner) {}
    StreamToken(StreamToken &&other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)) {}
    StreamToken(const StreamToken &) = delete;
    StreamToken &operator=(const StreamToken &) = delete;
    StreamToken &operator=(StreamToken &&) = delete;
    ~StreamToken();

private:
    ShutdownCoordinator *m_owner;
};

} // namespace quillmere::server
