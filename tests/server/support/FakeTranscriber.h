#pragma once

#include "speech/Transcriber.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace quillmere::testing {

// Answers with a set outcome and records what it was given; can be told to block until released, to stand
// for a recogniser that takes too long.
class FakeTranscriber : public server::Transcriber {
public:
    server::TranscriptionOutcome transcribe(const std::string &audio) override
    {
        std::unique_lock lock(m_mutex);
        m_received.push_back(audio);
        m_released.wait(lock, [this] { return !m_blocking; });
        return m_outcome;
    }

    void answer(server::TranscriptionOutcome outcome)
    {
        std::lock_guard lock(m_mutex);
        m_outcome = std::move(outcome);
    }
    void setBlocking(bool blocking)
    {
        {
            std::lock_guard lock(m_mutex);
            m_blocking = blocking;
        }
        m_released.notify_all();
    }
    std::vector<std::string> received()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_blocking = false;
    server::TranscriptionOutcome m_outcome;
    std::vector<std::string> m_received;
};

} // namespace quillmere::testing
