#pragma once

#include <QString>
#include <QTextStream>

namespace quillmere::cli {

// Writes an answer as its pieces arrive, so that what ends up on the terminal is the final,
// trimmed answer: whitespace at the start is dropped, whitespace is held back until more text
// follows it.
class StreamPrinter {
public:
    explicit StreamPrinter(QTextStream &out) : m_out(out) {}

    void delta(const QString &piece);
    // The request starts over: what was printed is not part of the answer.
    void restart();
    // The final answer; written whole when the pieces did not already show exactly it.
    void finish(const QString &answer);

private:
    QTextStream &m_out;
    QString m_printed; // of the current attempt
    QString m_heldWhitespace;
};

} // namespace quillmere::cli
