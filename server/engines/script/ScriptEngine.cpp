/*
 * Plays scripted responses from a ScriptFixture instead of calling a model. start picks the
 * fixture section for the request's action and the steps for that section's next request, counted
 * per section. It runs the leading sleep and hang steps before anything is sent: a status step
 * there answers with that status and body. The first output or drop step hands the remaining steps
 * to play, which writes them to the event stream. play sends output steps (repeated, waiting for
 * the sink to drain when backlogged) and pauses, hangs or drops the connection as each step says.
 */
#include "ScriptEngine.h"

#include "net/Delay.h"

namespace quillmere::server {

namespace {

// Long enough to stand for "never"; the wait ends early when the client goes or the server stops.
constexpr std::chrono::hours kForever{24 * 365};

asio::awaitable<net::StreamEnd> play(const std::vector<ScriptStep> &steps, size_t first, net::EventSink &sink)
{
    for (size_t index = first; index < steps.size(); ++index) {
        const ScriptStep &step = steps[index];
        switch (step.kind) {
        case ScriptStep::Kind::output:
            for (int i = 0; i < step.repeat; ++i) {
                if (!sink.send(step.bytes))
                    co_return net::StreamEnd::interrupted;
                // Waits for a backlogged sink to drain, so a large repeat count cannot build up
                // unsent data; a failed drain means the client is gone.
                if (sink.backlogged()) {
                    const bool drained = co_await sink.drain();
                    if (!drained)
                        co_return net::StreamEnd::interrupted;
                }
            }
            break;
        case ScriptStep::Kind::sleep: {
            // false means the pause was cut short by the client leaving or the server stopping.
            const bool waited = co_await sink.pause(step.duration);
            if (!waited)
                co_return net::StreamEnd::interrupted;
            break;
        }
        case ScriptStep::Kind::hang:
            // The wait's result does not matter here: a hang always ends the stream as
            // interrupted.
            co_await sink.pause(kForever);
            co_return net::StreamEnd::interrupted;
        case ScriptStep::Kind::drop:
            // Tells the server to close the connection without finishing the stream.
            co_return net::StreamEnd::dropConnection;
        case ScriptStep::Kind::status:
            break; // the parser keeps it before any output
        }
    }
    co_return net::StreamEnd::finished;
}

// Used when the steps hold no status, output or drop step: a 200 with no events.
asio::awaitable<net::StreamEnd> nothingMore(net::EventSink &)
{
    co_return net::StreamEnd::finished;
}

} // namespace

ScriptEngine::ScriptEngine(ScriptFixture fixture) : m_fixture(std::move(fixture))
{
}

asio::awaitable<RewriteReply> ScriptEngine::start(const RewriteRequest &request)
{
    const QString section = m_fixture.sectionFor(request.action);
    const std::vector<ScriptStep> &steps = m_fixture.stepsFor(section, takeRequestIndex(section));
    // Until the first output nothing has been sent, not even the status line.
    for (size_t index = 0; index < steps.size(); ++index) {
        const ScriptStep &step = steps[index];
        switch (step.kind) {
        case ScriptStep::Kind::status:
            co_return RewriteReply{step.status, step.bytes, {}};
        case ScriptStep::Kind::sleep:
            co_await net::delay(step.duration);
            break;
        case ScriptStep::Kind::hang:
            // Before any output a hang holds back even the status line; afterwards the loop goes
            // on with the next step.
            co_await net::delay(kForever);
            break;
        case ScriptStep::Kind::output:
        case ScriptStep::Kind::drop:
            // steps is captured by reference and index by value, so play resumes at this step; the
            // steps must stay in m_fixture while the stream runs.
            co_return RewriteReply{200, {}, [&steps, index](net::EventSink &sink) { return play(steps, index, sink); }};
        }
    }
    co_return RewriteReply{200, {}, &nothingMore};
}

std::size_t ScriptEngine::takeRequestIndex(const QString &section)
{
    // A section seen for the first time gets 0, then 1, 2 and so on for its later requests.
    return m_requestCounters[section]++;
}

} // namespace quillmere::server
