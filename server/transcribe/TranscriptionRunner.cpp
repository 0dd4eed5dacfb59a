/*
 * Hands recordings from coroutines to a fixed pool of worker threads that call the blocking
 * Transcriber, then posts each outcome back to the executor of the coroutine awaiting it. The
 * queue, the running count and the stopping flag are shared under m_mutex. m_changed wakes workers
 * for new jobs or a stop, and wakes waitIdle when a job ends. A caller that stops waiting marks
 * its job abandoned, and a worker that has not started it drops it.
 */
#include "TranscriptionRunner.h"

#include "net/AsyncEvent.h"

#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>

#include <atomic>

namespace quillmere::server {

// Shared through shared_ptr by the queue, a worker and the waiter, so it lives until the last of
// them lets go. abandoned is atomic because the waiter's thread sets it and a worker reads it.
struct TranscriptionRunner::Job {
    explicit Job(const asio::any_io_executor &waiterExecutor) : executor(waiterExecutor), done(waiterExecutor) {}

    asio::any_io_executor executor; // the waiter's; `done` is set there
    std::string audio;
    TranscriptionOutcome outcome;
    net::AsyncEvent done;
    std::atomic<bool> abandoned = false;
};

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

void TranscriptionRunner::deliver(const std::shared_ptr<Job> &job, TranscriptionOutcome outcome)
{
    // The outcome and the event are touched only on the waiter's executor, so the awaiting
    // coroutine reads them without a lock.
    asio::post(job->executor, [job, outcome = std::move(outcome)]() mutable {
        job->outcome = std::move(outcome);
        job->done.set();
    });
}

void TranscriptionRunner::stop()
{
    std::deque<std::shared_ptr<Job>> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
    }
    m_changed.notify_all();
    // Jobs taken from the queue are answered outside the lock. Jobs already running still deliver
    // their own outcome.
    for (const std::shared_ptr<Job> &job : dropped)
        deliver(job, {TranscriptionOutcome::Kind::failed, {}, "the server is stopping"});
}

bool TranscriptionRunner::waitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_running == 0; });
}

asio::awaitable<TranscriptionOutcome> TranscriptionRunner::transcribe(std::string audio)
{
    // Records the awaiting coroutine's executor, where the outcome will be posted back.
    auto job = std::make_shared<Job>(co_await asio::this_coro::executor);
    job->audio = std::move(audio);
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            co_return TranscriptionOutcome{TranscriptionOutcome::Kind::failed, {}, "the server is stopping"};
        m_queue.push_back(job);
    }
    m_changed.notify_all();
    // However this ends, nobody waits for the job any more.
    const std::unique_ptr<Job, void (*)(Job *)> leave(job.get(), [](Job *left) { left->abandoned = true; });
    const bool answered = co_await job->done.wait();
    // A wait that ends without the event set means the caller was cancelled.
    if (!answered)
        co_return TranscriptionOutcome{TranscriptionOutcome::Kind::failed, {}, "the transcription was given up"};
    co_return std::move(job->outcome);
}

void TranscriptionRunner::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Stopping takes priority over queued jobs. A worker that sees it returns even if jobs
        // were queued after stop emptied the queue.
        if (m_stopping)
            return;
        std::shared_ptr<Job> job = m_queue.front();
        m_queue.pop_front();
        // Nobody will read this outcome, so the recogniser is not run for it.
        if (job->abandoned)
            continue;
        ++m_running;
        lock.unlock();
        TranscriptionOutcome outcome = m_transcriber.transcribe(job->audio);
        // Releases the recording's memory now; the job may live on until the posted delivery runs.
        job->audio.clear();
        deliver(job, std::move(outcome));
        lock.lock();
        --m_running;
        m_changed.notify_all();
    }
}

} // namespace quillmere::server
