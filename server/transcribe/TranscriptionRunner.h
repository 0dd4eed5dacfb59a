#pragma once

#include "speech/Transcriber.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quillmere::server {

// Runs a blocking recogniser on a few worker threads of its own and lets the network thread await the outcome;
// a caller that gives up leaves its job behind, and a job nobody waits for any more is skipped.
class TranscriptionRunner final : public TranscriptionService {
public:
    TranscriptionRunner(Transcriber &transcriber, int workers);
    ~TranscriptionRunner() override;
    TranscriptionRunner(const TranscriptionRunner &) = delete;
    TranscriptionRunner &operator=(const TranscriptionRunner &) = delete;

    asio::awaitable<TranscriptionOutcome> transcribe(std::string audio) override;
    // Answers every waiting caller "failed" and lets the workers end after their current job.
    void stop();
    // True when no job is running within `timeout` (for a quick exit).
    bool waitIdle(std::chrono::milliseconds timeout);

private:
    struct Job;

    void work();
    static void deliver(const std::shared_ptr<Job> &job, TranscriptionOutcome outcome);

    Transcriber &m_transcriber;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Job>> m_queue;
    int m_running = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace quillmere::server
