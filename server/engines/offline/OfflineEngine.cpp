/*
 * Runs the OfflineWriter on a worker thread and turns its answer into a streamed reply. A failure
 * becomes a single error event. A success is cut into pieces by textPieces and sent as delta
 * events, with a pause between pieces, followed by a completed event. Both kinds of reply use
 * status 200, and errors travel inside the stream.
 */
#include "OfflineEngine.h"

#include "TextPieces.h"

#include "net/WorkerPool.h"
#include "rewrite/SseEvents.h"

namespace quillmere::server {

namespace {

asio::awaitable<net::StreamEnd> streamError(std::string event, net::EventSink &sink)
{
    // A failed send is reported as interrupted, so the caller can tell an event that was not
    // delivered from a finished stream.
    co_return sink.send(event) ? net::StreamEnd::finished : net::StreamEnd::interrupted;
}

asio::awaitable<net::StreamEnd> streamPieces(QStringList pieces, std::chrono::milliseconds delay, net::EventSink &sink)
{
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            // The pause comes before every piece except the first; when the pause fails, the
            // stream stops without a completed event.
            const bool waited = co_await sink.pause(delay);
            if (!waited)
                co_return net::StreamEnd::interrupted;
        }
        if (!sink.send(sse::delta(pieces[i])))
            co_return net::StreamEnd::interrupted;
    }
    co_return sink.send(sse::completed()) ? net::StreamEnd::finished : net::StreamEnd::interrupted;
}

} // namespace

// Initialisation order matters: m_proofreader refers to m_dictionaries and m_writer to
// m_proofreader, and they are declared in that order.
OfflineEngine::OfflineEngine(const QString &dictionaryDirectory, std::chrono::milliseconds pieceDelay,
                             net::WorkerPool &workers)
    : m_dictionaries(dictionaryDirectory), m_proofreader(m_dictionaries), m_writer(m_proofreader),
      m_pieceDelay(pieceDelay), m_workers(workers)
{
}

asio::awaitable<RewriteReply> OfflineEngine::start(const RewriteRequest &request)
{
    const OfflineWriter::Answer answer = co_await m_workers.run([this, &request] { return m_writer.write(request); });
    if (!answer.ok) {
        co_return RewriteReply{200, {}, [event = sse::error(answer.text, answer.errorCode)](net::EventSink &sink) {
                                   return streamError(event, sink);
                               }};
    }
    // The stream callbacks own copies of the pieces, the event and the delay, and hold no
    // reference to answer.
    co_return RewriteReply{200, {}, [pieces = textPieces(answer.text), delay = m_pieceDelay](net::EventSink &sink) {
                               return streamPieces(pieces, delay, sink);
                           }};
}

} // namespace quillmere::server
