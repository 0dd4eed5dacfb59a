#pragma once

#include "ScriptFixture.h"

#include "rewrite/RewriteEngine.h"

namespace quillmere::server {

// Plays a fixture: for tests of the client and for fault injection.
class ScriptEngine : public RewriteEngine {
public:
    explicit ScriptEngine(ScriptFixture fixture);

    RewriteReply start(const RewriteRequest &request, ShutdownCoordinator &shutdown) override;

private:
    ScriptFixture m_fixture;
};

} // namespace quillmere::server
