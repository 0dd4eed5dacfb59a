#include "OfflineEngine.h"

#include "TextPieces.h"

#include "rewrite/SseEvents.h"

namespace quillmere::server {

OfflineEngine::OfflineEngine(const QString &dictionaryDirectory, std::chrono::milliseconds pieceDelay)
    : m_dictionaries(dictionaryDirectory), m_proofreader(m_dictionaries), m_writer(m_proofreader),
      m_pieceDelay(pieceDelay)
{
}

RewriteReply OfflineEngine::start(const RewriteRequest &request, ShutdownCoordinator &)
{
    const OfflineWriter::Answer answer = m_writer.write(request);
    if (!answer.ok) {
        return {200, {}, [message = answer.text](EventSink &sink) {
                    return sink.send(sse::error(message)) ? StreamEnd::finished : StreamEnd::interrupted;
                }};
    }
    return {200, {}, [pieces = textPieces(answer.text), delay = m_pieceDelay](EventSink &sink) {
                for (qsizetype i = 0; i < pieces.size(); ++i) {
                    if ((i > 0 && !sink.pause(delay)) || !sink.send(sse::delta(pieces[i])))
                        return StreamEnd::interrupted;
                }
                return sink.send(sse::completed()) ? StreamEnd::finished : StreamEnd::interrupted;
            }};
}

} // namespace quillmere::server
