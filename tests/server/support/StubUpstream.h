#pragma once

#include <httplib.h>

#include <QJsonObject>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillmere::testing {

// An OpenAI-compatible chat-completions endpoint on loopback that records what it is sent and answers the
// way a test tells it to.
class StubUpstream {
public:
    enum class Behaviour {
        stream,     // the chunks of `setChunks`, then "data: [DONE]"
        refuse,     // status 401 with an OpenAI-style error body
        dropMidway, // the first chunk, then the connection closes
        silent,     // nothing at all until the stub is destroyed
        errorEvent, // one chunk, then an error object in the stream
    };

    StubUpstream();
    ~StubUpstream();

    [[nodiscard]] int port() const { return m_port; }
    void setBehaviour(Behaviour behaviour);
    // Raw pieces written one by one (a piece may end inside a line).
    void setChunks(std::vector<std::string> chunks);

    struct Received {
        std::string path;
        std::string authorization;
        QJsonObject body;
    };
    [[nodiscard]] std::vector<Received> received();

private:
    void answer(const httplib::Request &request, httplib::Response &response);

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_stopping = false;
    Behaviour m_behaviour = Behaviour::stream;
    std::vector<std::string> m_chunks;
    std::vector<Received> m_received;
};

// The upstream form of one streamed text piece.
[[nodiscard]] std::string upstreamChunk(const std::string &content);

} // namespace quillmere::testing
