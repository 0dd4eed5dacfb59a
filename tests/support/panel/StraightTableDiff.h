#pragma once

#include "panel/ProofreadDiff.h"

#include <QList>
#include <QString>

#include <vector>

namespace quillmere::testing {

// The changed ranges the slow and sure way: the whole (m + 1) × (n + 1) LCS table, filled from the
// back, and the walk that keeps B[j] on equal words and on a mismatch advances j only when
// L[i + 1][j] < L[i][j + 1]. No size limit: it is the answer the fast method must give (tests) and
// the cost it must beat (benchmark).
inline QList<panel::ProofreadDiff::TextRange> straightTableChangedRanges(const QString &before, const QString &after)
{
    using panel::ProofreadDiff::TextRange;
    using panel::ProofreadDiff::Token;
    const QList<Token> bTokens = panel::ProofreadDiff::tokens(after);
    if (bTokens.isEmpty())
        return {};
    QList<QString> a;
    for (const Token &token : panel::ProofreadDiff::tokens(before))
        a.append(token.text.normalized(QString::NormalizationForm_C));
    QList<QString> b;
    for (const Token &token : bTokens)
        b.append(token.text.normalized(QString::NormalizationForm_C));
    const qsizetype m = a.size();
    const qsizetype n = b.size();

    std::vector<bool> kept(std::size_t(n), false);
    if (m > 0) {
        const qsizetype stride = n + 1;
        std::vector<int> table(std::size_t((m + 1) * stride), 0);
        const auto at = [&](qsizetype i, qsizetype j) -> int & { return table[std::size_t(i * stride + j)]; };
        for (qsizetype i = m - 1; i >= 0; --i) {
            for (qsizetype j = n - 1; j >= 0; --j)
                at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        }
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < m && j < n) {
            if (a[i] == b[j]) {
                kept[std::size_t(j)] = true;
                ++i;
                ++j;
            } else if (at(i + 1, j) < at(i, j + 1)) {
                ++j;
            } else {
                ++i;
            }
        }
    }

    QList<TextRange> ranges;
    for (qsizetype k = 0; k < n; ++k) {
        if (kept[std::size_t(k)])
            continue;
        const qsizetype start = bTokens[k].range.location;
        qsizetype last = k;
        while (last + 1 < n && !kept[std::size_t(last + 1)])
            ++last;
        ranges.append({start, bTokens[last].range.location + bTokens[last].range.length - start});
        k = last;
    }
    return ranges;
}

} // namespace quillmere::testing
