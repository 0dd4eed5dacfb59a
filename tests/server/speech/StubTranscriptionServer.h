#pragma once

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quillmere::testing {

// An OpenAI-compatible transcription endpoint on 127.0.0.1 (a free port) that records what it receives and
// answers what the test sets, or holds its answer until released.
class StubTranscriptionServer {
public:
    struct Request {
        std::string path;
        std::optional<std::string> authorization;
        std::string model;
        std::string fileName;
        std::string file;
    };

    enum class Transport { http, httpsSelfSigned };

    explicit StubTranscriptionServer(Transport transport = Transport::http);
    ~StubTranscriptionServer(); // releases held answers, then stops
    StubTranscriptionServer(const StubTranscriptionServer &) = delete;
    StubTranscriptionServer &operator=(const StubTranscriptionServer &) = delete;

    [[nodiscard]] std::string baseUrl() const; // http(s)://127.0.0.1:<port>/v1
    void answer(int status, std::string body);
    void holdAnswers();
    void release();
    [[nodiscard]] std::optional<Request> lastRequest() const;

private:
    void handle(const httplib::Request &request, httplib::Response &response);

    std::string m_scheme;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    int m_status = 200;
    std::string m_body = R"({"text":""})";
    std::optional<Request> m_lastRequest;
};

} // namespace quillmere::testing
