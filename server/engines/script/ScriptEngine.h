#pragma once

#include "ScriptFixture.h"

#include "rewrite/RewriteEngine.h"

#include <QHash>

namespace quillmere::server {

// Plays a fixture: for tests of the client and for fault injection.
class ScriptEngine : public RewriteEngine {
public:
    explicit ScriptEngine(ScriptFixture fixture);

    asio::awaitable<RewriteReply> start(const RewriteRequest &request) override;

private:
    // The number of the next request each section answers.
    std::size_t takeRequestIndex(const QString &section);

    ScriptFixture m_fixture;
    QHash<QString, std::size_t> m_requestCounters; // used on the network thread only
};

} // namespace quillmere::server
