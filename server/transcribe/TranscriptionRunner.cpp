#include "TranscriptionRunner.h"

namespace quillmere::server {

TranscriptionRunner::TranscriptionRunner(Transcriber &transcriber, int workers) : m_transcriber(transcriber)
{
    for (int i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { work(); });
}

TranscriptionRunner::~TranscriptionRunner()
{
    stop();
    for (std::thread &worker : m_workers)
        worker.join();
}

void TranscriptionRunner::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_changed.notify_all();
}

std::optional<TranscriptionOutcome> TranscriptionRunner::run(std::string audio, std::chrono::milliseconds timeout)
{
    auto job = std::make_shared<Job>();
    job->audio = std::move(audio);
    std::unique_lock lock(m_mutex);
    if (m_stopping)
        return std::nullopt;
    m_queue.push_back(job);
    m_changed.notify_all();
    if (!m_changed.wait_for(lock, timeout, [&] { return job->outcome.has_value() || m_stopping; }) || !job->outcome) {
        job->abandoned = true;
        return std::nullopt;
    }
    return std::move(job->outcome);
}

void TranscriptionRunner::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        std::shared_ptr<Job> job = m_queue.front();
        m_queue.pop_front();
        if (job->abandoned)
            continue;
        lock.unlock();
        TranscriptionOutcome outcome = m_transcriber.transcribe(job->audio);
        lock.lock();
        job->outcome = std::move(outcome);
        job->audio.clear();
        m_changed.notify_all();
    }
}

} // namespace quillmere::server
