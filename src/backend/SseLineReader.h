#pragma once

#include <QByteArrayView>
#include <QVarLengthArray>

#include <cstring>

namespace quillmere::backend {

// Cuts a byte stream that arrives in pieces of any size into lines. A line ends at LF, CRLF or a
// lone CR; a CRLF split between two pieces is one break. Each byte is looked at once: only the
// unfinished tail of the stream is kept, and new bytes alone are searched for a break. Lines that
// lie wholly inside one piece are handed out as views into it; only a line that straddles pieces
// is put together in a buffer of the reader's.
//
// A line longer than the cap ends the stream as overlong (`overflowed()`), so a peer that never
// sends a break cannot make the reader hold more than the cap.
class SseLineReader {
public:
    static constexpr qsizetype defaultMaxLineLength = 16 * 1024 * 1024;

    explicit SseLineReader(qsizetype maxLineLength = defaultMaxLineLength) : m_maxLineLength(maxLineLength) {}

    // Hands every line this piece completes to `onLine(QByteArrayView line)` (without its break),
    // which answers false to stop. False when the stream ended here: `onLine` stopped it (the rest
    // is dropped) or a line was overlong. After false the reader delivers nothing more.
    template <typename OnLine> bool feed(QByteArrayView chunk, OnLine &&onLine);

    // At the end of the stream: hands over a last line that had no break, when it is not empty.
    // False when `onLine` answered false or the stream had ended before.
    template <typename OnLine> bool finish(OnLine &&onLine);

    // A line was longer than the cap; the stream counts as broken.
    [[nodiscard]] bool overflowed() const { return m_overflowed; }

private:
    static constexpr qsizetype kSmallRead = 16;

    // Adds bytes of the line that straddles pieces to the kept tail; false when that makes it overlong.
    bool keepTail(const char *begin, const char *end);
    void releaseTail();
    bool endStream(bool overflowed);

    // Appended to byte by byte when reads are tiny, so it stays inline rather than a QByteArray.
    QVarLengthArray<char, 256> m_tail;
    qsizetype m_maxLineLength;
    bool m_skipLeadingLf = false; // the last piece ended in CR: an LF that opens the next belongs to it
    bool m_ended = false;
    bool m_overflowed = false;
};

template <typename OnLine> bool SseLineReader::feed(QByteArrayView chunk, OnLine &&onLine)
{
    if (m_ended)
        return false;
    const char *pos = chunk.data();
    const char *const end = pos + chunk.size();
    if (pos == end)
        return true;
    if (m_skipLeadingLf) {
        m_skipLeadingLf = false;
        if (*pos == '\n')
            ++pos;
    }
    // Small reads are searched byte by byte. In larger ones, a CR is rare: find the next one once
    // per pass over it, and look for LF only up to there, so each byte is searched once.
    const bool small = end - pos < kSmallRead;
    const char *nextCr = nullptr;
    while (pos != end) {
        const char *lineEnd = pos;
        if (small) {
            while (lineEnd != end && *lineEnd != '\n' && *lineEnd != '\r')
                ++lineEnd;
        } else {
            if (nextCr < pos) {
                nextCr = static_cast<const char *>(std::memchr(pos, '\r', static_cast<size_t>(end - pos)));
                if (!nextCr)
                    nextCr = end;
            }
            lineEnd = static_cast<const char *>(std::memchr(pos, '\n', static_cast<size_t>(nextCr - pos)));
            if (!lineEnd)
                lineEnd = nextCr;
        }
        if (lineEnd == end)
            break;

        QByteArrayView line(pos, lineEnd - pos);
        if (!m_tail.isEmpty()) {
            if (!keepTail(pos, lineEnd))
                return endStream(true);
            line = QByteArrayView(m_tail.constData(), m_tail.size());
        } else if (line.size() > m_maxLineLength) {
            return endStream(true);
        }
        const bool goOn = onLine(line);
        releaseTail();
        pos = lineEnd + 1;
        if (*lineEnd == '\r') {
            if (pos == end)
                m_skipLeadingLf = true;
            else if (*pos == '\n')
                ++pos;
        }
        if (!goOn)
            return endStream(false);
    }
    if (!keepTail(pos, end))
        return endStream(true);
    return true;
}

template <typename OnLine> bool SseLineReader::finish(OnLine &&onLine)
{
    if (m_ended)
        return false;
    m_ended = true;
    m_skipLeadingLf = false;
    if (m_tail.isEmpty())
        return true;
    const bool goOn = onLine(QByteArrayView(m_tail.constData(), m_tail.size()));
    releaseTail();
    return goOn;
}

} // namespace quillmere::backend
