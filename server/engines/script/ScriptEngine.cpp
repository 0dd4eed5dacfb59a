#include "ScriptEngine.h"

#include "http/RequestError.h"
#include "http/ShutdownCoordinator.h"

namespace quillmere::server {

namespace {

// Long enough to stand for "never"; the wait ends early when the server stops.
constexpr std::chrono::hours kForever{24 * 365};

StreamEnd play(const std::vector<ScriptStep> &steps, size_t first, EventSink &sink)
{
    for (size_t index = first; index < steps.size(); ++index) {
        const ScriptStep &step = steps[index];
        switch (step.kind) {
        case ScriptStep::Kind::output:
            for (int i = 0; i < step.repeat; ++i) {
                if (!sink.send(step.bytes))
                    return StreamEnd::interrupted;
            }
            break;
        case ScriptStep::Kind::sleep:
            if (!sink.pause(step.duration))
                return StreamEnd::interrupted;
            break;
        case ScriptStep::Kind::hang:
            sink.pause(kForever);
            return StreamEnd::interrupted;
        case ScriptStep::Kind::drop:
            return StreamEnd::dropConnection;
        case ScriptStep::Kind::status:
            break; // the parser keeps it before any output
        }
    }
    return StreamEnd::finished;
}

RewriteReply stopping()
{
    return {503, RequestError{503, "shutting_down", "the server is stopping"}.body(), {}};
}

} // namespace

ScriptEngine::ScriptEngine(ScriptFixture fixture) : m_fixture(std::move(fixture))
{
}

RewriteReply ScriptEngine::start(const RewriteRequest &request, ShutdownCoordinator &shutdown)
{
    const QString section = m_fixture.sectionFor(request.action);
    const std::vector<ScriptStep> &steps = m_fixture.stepsFor(section, takeRequestIndex(section));
    // Until the first output nothing has been sent, not even the status line.
    for (size_t index = 0; index < steps.size(); ++index) {
        const ScriptStep &step = steps[index];
        switch (step.kind) {
        case ScriptStep::Kind::status:
            return {step.status, step.bytes, {}};
        case ScriptStep::Kind::sleep:
            if (!shutdown.sleepFor(step.duration))
                return stopping();
            break;
        case ScriptStep::Kind::hang:
            shutdown.waitForTrigger();
            return stopping();
        case ScriptStep::Kind::output:
        case ScriptStep::Kind::drop:
            return {200, {}, [&steps, index](EventSink &sink) { return play(steps, index, sink); }};
        }
    }
    return {200, {}, [](EventSink &) { return StreamEnd::finished; }};
}

std::size_t ScriptEngine::takeRequestIndex(const QString &section)
{
    const std::lock_guard lock(m_countersMutex);
    return m_requestCounters[section]++;
}

} // namespace quillmere::server
