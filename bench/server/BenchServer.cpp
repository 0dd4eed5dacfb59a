/*
 * Starts a server process, reads its port from the first line of its standard output and stops it
 * on destruction; ScriptServer builds such a server around a script fixture in a temporary
 * directory; DeltaCounter counts events in a server-sent event stream. ScriptServer writes the
 * fixture before creating the BenchServer, so the file exists when the process starts with its
 * path. DeltaCounter keeps an unfinished line between calls to feed, so the stream may be cut
 * anywhere.
 */
#include "BenchServer.h"

#include "support/MemoryMeasurement.h"

#include <QFile>
#include <QRegularExpression>

namespace quillmere::bench {

using namespace Qt::Literals::StringLiterals;

BenchServer::BenchServer(const QString &program, const QStringList &arguments)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(program, arguments);
    QByteArray line;
    // Reads until a newline arrives. Each wait gives up after 30 s, so a process that exits or
    // stays silent ends the loop without the listening line.
    while (!line.contains('\n') && m_process.waitForReadyRead(30'000))
        line += m_process.readAllStandardOutput();
    static const QRegularExpression listening(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s);
    // Without a match, captured(1) is empty and toInt gives 0, so a failed start leaves the port
    // at 0, which the benchmarks check.
    m_port = listening.match(QString::fromUtf8(line)).captured(1).toInt();
}

BenchServer::~BenchServer()
{
    // Asks the process to stop, and kills it only if it has not finished within 30 s.
    m_process.terminate();
    if (!m_process.waitForFinished(30'000))
        m_process.kill();
}

ScriptServer::ScriptServer(const std::string &script, const QStringList &moreArguments)
{
    const QString fixture = m_dir.filePath(u"fixture.txt"_s);
    QFile file(fixture);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(script));
    file.close();
    // With port 0 the listening line names the real port. The public key matches kKey, which the
    // requests send as their bearer token.
    m_server = std::make_unique<BenchServer>(QStringLiteral(QUILLMERE_SERVER_EXECUTABLE),
                                             QStringList{u"--port"_s, u"0"_s, u"--engine"_s, u"script"_s,
                                                         u"--fixture"_s, fixture, u"--public-key"_s,
                                                         QString::fromLatin1(kKey), u"--max-requests-per-client"_s,
                                                         u"100000"_s, u"--data-dir"_s, m_dir.filePath(u"data"_s)} +
                                                 testing::withoutSpeechModel() + moreArguments);
}

void DeltaCounter::feed(std::string_view bytes)
{
    m_pending.append(bytes);
    std::size_t start = 0;
    // Walks every complete line; start ends just past the last newline found.
    for (std::size_t newline; (newline = m_pending.find('\n', start)) != std::string::npos; start = newline + 1) {
        const std::string_view line(m_pending.data() + start, newline - start);
        // Only data lines carry event payloads; event names, comments and blank separator lines
        // are skipped.
        if (!line.starts_with("data: "))
            continue;
        // A line matching both strings counts only as a delta.
        if (line.find("\"response.output_text.delta\"") != std::string_view::npos)
            ++m_deltas;
        else if (line.find("\"response.completed\"") != std::string_view::npos)
            m_completed = true;
    }
    // Drops the lines already read and keeps a trailing partial line, so an event split across two
    // reads is matched once it is whole.
    m_pending.erase(0, start);
}

} // namespace quillmere::bench
