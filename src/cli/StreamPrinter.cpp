/*
 * Pieces are written as they come; m_printed mirrors exactly what reached the terminal, which lets
 * finish skip rewriting an answer the stream already showed.
 */
#include "StreamPrinter.h"

namespace quillmere::cli {

void StreamPrinter::delta(const QString &piece)
{
    for (const QChar c : piece) {
        if (c.isSpace()) {
            if (!m_printed.isEmpty())
                m_heldWhitespace.append(c);
            continue;
        }
        m_printed += m_heldWhitespace;
        m_out << m_heldWhitespace << c;
        m_heldWhitespace.clear();
        m_printed.append(c);
    }
    m_out.flush();
}

void StreamPrinter::restart()
{
    if (!m_printed.isEmpty())
        m_out << Qt::endl;
    m_printed.clear();
    m_heldWhitespace.clear();
}

void StreamPrinter::finish(const QString &answer)
{
    // E.g. pieces " Hi" and " there\n" print "Hi there" and hold "\n"; an answer of "Hi there"
    // then only adds the line end.
    if (m_printed != answer) {
        if (!m_printed.isEmpty())
            m_out << '\n';
        m_out << answer;
    }
    m_out << Qt::endl;
}

} // namespace quillmere::cli
