/*
 * Runs a cpp-httplib server on a loopback port with its own listening thread and answers
 * chat-completion POSTs. The answer follows the behaviour and chunks that tests set under the
 * shared mutex. Each request is recorded before it is answered. The destructor releases any held
 * handler before it stops the server and joins the thread.
 */
#include "StubUpstream.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <csignal>

namespace quillmere::testing {

using namespace Qt::Literals::StringLiterals;

std::string upstreamChunk(const std::string &content)
{
    const QJsonObject chunk{
        {u"object"_s, u"chat.completion.chunk"_s},
        {u"choices"_s,
         QJsonArray{QJsonObject{{u"index"_s, 0},
                                {u"delta"_s, QJsonObject{{u"content"_s, QString::fromStdString(content)}}}}}}};
    // The blank line ends one SSE event.
    return "data: " + QJsonDocument(chunk).toJson(QJsonDocument::Compact).toStdString() + "\n\n";
}

StubUpstream::StubUpstream()
{
    std::signal(SIGPIPE, SIG_IGN);
    m_server.Post("/v1/chat/completions",
                  [this](const httplib::Request &request, httplib::Response &response) { answer(request, response); });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

StubUpstream::~StubUpstream()
{
    {
        std::lock_guard lock(m_mutex);
        // Releases a handler waiting in the silent case before the server is stopped and its
        // thread joined.
        m_stopping = true;
    }
    m_released.notify_all();
    m_server.stop();
    m_thread.join();
}

void StubUpstream::setBehaviour(Behaviour behaviour)
{
    std::lock_guard lock(m_mutex);
    m_behaviour = behaviour;
}

void StubUpstream::setChunks(std::vector<std::string> chunks)
{
    std::lock_guard lock(m_mutex);
    m_chunks = std::move(chunks);
}

std::vector<StubUpstream::Received> StubUpstream::received()
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void StubUpstream::answer(const httplib::Request &request, httplib::Response &response)
{
    std::unique_lock lock(m_mutex);
    m_received.push_back({request.path, request.get_header_value("Authorization"),
                          QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object()});
    // Copied under the lock: the content provider runs after answer has returned and the lock is
    // gone, so it reads only these copies.
    const Behaviour behaviour = m_behaviour;
    const std::vector<std::string> chunks = m_chunks;
    switch (behaviour) {
    case Behaviour::refuse:
        response.status = 401;
        response.set_content(
            R"({"error":{"message":"Incorrect API key provided: sk-test-secret","type":"invalid_request_error"}})",
            "application/json");
        return;
    case Behaviour::silent:
        // Waiting releases the mutex, so the setters and received() still work while this request
        // hangs.
        m_released.wait(lock, [this] { return m_stopping; });
        return;
    case Behaviour::stream:
    case Behaviour::dropMidway:
    case Behaviour::errorEvent:
        break;
    }
    lock.unlock();
    response.set_chunked_content_provider("text/event-stream", [behaviour, chunks](size_t, httplib::DataSink &sink) {
        for (const std::string &chunk : chunks) {
            sink.write(chunk.data(), chunk.size());
            // Returning false after the first write drops the connection. With no chunks set the
            // loop never runs, and dropMidway still ends with [DONE].
            if (behaviour == Behaviour::dropMidway)
                return false;
        }
        const std::string end = behaviour == Behaviour::errorEvent
                                    ? std::string(R"(data: {"error":{"message":"model overloaded"}})") + "\n\n"
                                    : std::string("data: [DONE]\n\n");
        sink.write(end.data(), end.size());
        sink.done();
        return true;
    });
}

} // namespace quillmere::testing
