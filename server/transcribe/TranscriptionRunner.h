#pragma once

#include "speech/Transcriber.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quillmere::server {

// Runs transcriptions on a few worker threads of its own, so that a recogniser that takes long can be
// given up on after a timeout without tying the HTTP thread to it.
class TranscriptionRunner {
public:
    TranscriptionRunner(Transcriber &transcriber, int workers);
    ~TranscriptionRunner();
    TranscriptionRunner(const TranscriptionRunner &) = delete;
    TranscriptionRunner &operator=(const TranscriptionRunner &) = delete;

    // The outcome, or nullopt when `timeout` passed first or the runner is stopping.
    [[nodiscard]] std::optional<TranscriptionOutcome> run(std::string audio, std::chrono::milliseconds timeout);
    // Wakes every waiting caller with nullopt and lets the workers end after their current job.
    void stop();

private:
    struct Job {
        std::string audio;
        std::optional<TranscriptionOutcome> outcome;
        bool abandoned = false;
    };

    void work();

    Transcriber &m_transcriber;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Job>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace quillmere::server
