#pragma once

#include "DictionaryShelf.h"
#include "OfflineWriter.h"
#include "Proofreader.h"

#include "rewrite/RewriteEngine.h"

#include <chrono>

namespace quillmere::server {

namespace net {
class WorkerPool;
}

// The engine that needs no provider: the OfflineWriter's answer (worked out on a worker thread), streamed in
// small pieces with a short pause between them, the way a model's answer arrives; every other action is an
// error event.
class OfflineEngine : public RewriteEngine {
public:
    OfflineEngine(const QString &dictionaryDirectory, std::chrono::milliseconds pieceDelay, net::WorkerPool &workers);

    asio::awaitable<RewriteReply> start(const RewriteRequest &request) override;

private:
    DictionaryShelf m_dictionaries;
    Proofreader m_proofreader;
    OfflineWriter m_writer;
    std::chrono::milliseconds m_pieceDelay;
    net::WorkerPool &m_workers;
};

} // namespace quillmere::server
