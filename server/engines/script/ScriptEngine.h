#pragma once

#include "ScriptFixture.h"

#include "rewrite/RewriteEngine.h"

#include <QHash>

#include <mutex>

namespace quillmere::server {

// Plays a fixture: for tests of the client and for fault injection.
class ScriptEngine : public RewriteEngine {
public:
    explicit ScriptEngine(ScriptFixture fixture);

    RewriteReply start(const RewriteRequest &request, ShutdownCoordinator &shutdown) override;

private:
    // The number of the next request each section answers.
    std::size_t takeRequestIndex(const QString &section);

    ScriptFixture m_fixture;
    std::mutex m_countersMutex;
    QHash<QString, std::size_t> m_requestCounters;
};

} // namespace quillmere::server
