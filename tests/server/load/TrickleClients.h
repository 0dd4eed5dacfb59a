#pragma once

#include "EventCounter.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quillmere::testing {

// Many connections that each send a little now and then, the way slow or hostile clients do: on an event loop
// of their own, for as long as the object lives.
class TrickleClients {
public:
    struct Plan {
        int port = 0;
        int connections = 0;
        std::vector<std::string> from{"127.0.0.1"}; // local addresses, taken in turn
        std::string opening;                        // sent once on connecting
        std::string piece;                          // then sent once every interval
        std::chrono::milliseconds interval{1000};
    };

    explicit TrickleClients(Plan plan);
    ~TrickleClients();
    TrickleClients(const TrickleClients &) = delete;
    TrickleClients &operator=(const TrickleClients &) = delete;

    // True once every connection is open and has sent its opening, within `timeout`.
    bool waitConnected(std::chrono::milliseconds timeout) const;
    // True once `count` connections have received something from the server, within `timeout`.
    bool waitAnswered(int count, std::chrono::milliseconds timeout) const;
    // True once `count` connections have been closed by the server, within `timeout`.
    bool waitClosed(int count, std::chrono::milliseconds timeout) const;
    [[nodiscard]] int connected() const;
    [[nodiscard]] int closedByServer() const;

private:
    struct Loop;

    std::unique_ptr<Loop> m_loop;
    EventCounter m_connected;
    EventCounter m_answered;
    EventCounter m_closed;
    std::thread m_thread;
};

} // namespace quillmere::testing
