#include "StreamedText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillmere::panel {

namespace {

// Text after the limit that the break rules may look at (spaces, closing punctuation, marks).
constexpr qsizetype kLookahead = 32;

// Where a tail longer than the limit is cut: its last line-break opportunity in the second half
// of the limit, so that a word is not split where there are spaces; else its last character
// boundary, so that a surrogate pair or an accented letter is never split.
qsizetype cutPosition(QStringView tail)
{
    constexpr qsizetype kLimit = StreamedText::kLongestTail;
    const QStringView window = tail.first(std::min(tail.size(), kLimit + kLookahead));
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, window.data(), window.size());
    lines.setPosition(kLimit + 1);
    if (const qsizetype at = lines.toPreviousBoundary(); at > kLimit / 2)
        return at;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, window.data(), window.size());
    characters.setPosition(kLimit + 1);
    if (const qsizetype at = characters.toPreviousBoundary(); at > 0)
        return at;
    return kLimit;
}

} // namespace

StreamedText::StreamedText(QObject *parent) : QAbstractListModel(parent)
{
}

void StreamedText::append(QStringView piece)
{
    if (piece.isEmpty())
        return;
    const bool wasEmpty = isEmpty();
    const bool tailWasEmpty = m_tail.isEmpty();
    QList<Block> settled;
    qsizetype from = 0;
    for (qsizetype lineBreak = 0; (lineBreak = piece.indexOf(u'\n', from)) != -1; from = lineBreak + 1) {
        m_tail += piece.sliced(from, lineBreak - from);
        settleLongTail(settled);
        settled.append({std::exchange(m_tail, QString()), true});
    }
    m_tail += piece.sliced(from);
    settleLongTail(settled);

    // Only an empty tail that a line break settled stays as it was.
    const bool tailMoved = settled.isEmpty() || !tailWasEmpty || !m_tail.isEmpty();
    insertBlocks(std::move(settled));
    if (tailMoved)
        Q_EMIT tailChanged();
    if (wasEmpty)
        Q_EMIT isEmptyChanged();
}

void StreamedText::clear()
{
    if (isEmpty())
        return;
    const bool hadBlocks = !m_blocks.isEmpty();
    const bool hadTail = !m_tail.isEmpty();
    beginResetModel();
    m_blocks.clear();
    m_settledLength = 0;
    m_tail.clear();
    endResetModel();
    if (hadBlocks)
        Q_EMIT settledCountChanged();
    if (hadTail)
        Q_EMIT tailChanged();
    Q_EMIT isEmptyChanged();
}

QString StreamedText::text() const
{
    if (m_blocks.isEmpty())
        return m_tail;
    QString whole;
    whole.reserve(m_settledLength + m_tail.size());
    for (const Block &block : m_blocks) {
        whole += block.text;
        if (block.endsParagraph)
            whole += u'\n';
    }
    whole += m_tail;
    return whole;
}

int StreamedText::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : settledCount();
}

QVariant StreamedText::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Block &block = m_blocks.at(index.row());
    switch (role) {
    case TextRole:
        return block.text;
    case EndsParagraphRole:
        return block.endsParagraph;
    default:
        return {};
    }
}

QHash<int, QByteArray> StreamedText::roleNames() const
{
    return {{TextRole, "text"_ba}, {EndsParagraphRole, "endsParagraph"_ba}};
}

void StreamedText::settleLongTail(QList<Block> &settled)
{
    qsizetype start = 0;
    while (m_tail.size() - start > kLongestTail) {
        const qsizetype cut = cutPosition(QStringView(m_tail).sliced(start));
        settled.append({m_tail.sliced(start, cut), false});
        start += cut;
    }
    m_tail.remove(0, start);
}

void StreamedText::insertBlocks(QList<Block> blocks)
{
    if (blocks.isEmpty())
        return;
    const auto first = static_cast<int>(m_blocks.size());
    beginInsertRows({}, first, first + static_cast<int>(blocks.size()) - 1);
    for (Block &block : blocks) {
        m_settledLength += block.text.size() + (block.endsParagraph ? 1 : 0);
        m_blocks.append(std::move(block));
    }
    endInsertRows();
    Q_EMIT settledCountChanged();
}

} // namespace quillmere::panel
