#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringView>

namespace quillmere::panel {

// The text of a running request as it streams in, kept as blocks that will not change again
// and a growing tail. A view draws each settled block once (its rows arrive through
// rowsInserted) and redraws only the tail as pieces arrive; appending a piece costs what the
// piece costs, however long the text already is.
//
// A block settles at every line break. A tail that grows past kLongestTail without one (a long
// paragraph, text without spaces) settles at its last line-break opportunity, so that redrawing
// the tail stays cheap.
class StreamedText : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString tail READ tail NOTIFY tailChanged)
    // Every change of the text changes the tail: settling moves text out of it, a piece adds to it.
    Q_PROPERTY(QString text READ text NOTIFY tailChanged)
    Q_PROPERTY(int settledCount READ settledCount NOTIFY settledCountChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)

public:
    enum Role {
        TextRole = Qt::UserRole + 1, // the block without its line break
        EndsParagraphRole,           // a line break followed the block (else a long paragraph goes on)
    };
    Q_ENUM(Role)

    // In UTF-16 units: a few lines of the panel, and small enough to lay out on every piece.
    static constexpr qsizetype kLongestTail = 1024;

    explicit StreamedText(QObject *parent = nullptr);

    void append(QStringView piece);
    void clear();

    // The whole text, assembled on each call: views draw the blocks and the tail instead.
    [[nodiscard]] QString text() const;
    [[nodiscard]] const QString &tail() const { return m_tail; }
    [[nodiscard]] int settledCount() const { return static_cast<int>(m_blocks.size()); }
    [[nodiscard]] bool isEmpty() const { return m_blocks.isEmpty() && m_tail.isEmpty(); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void tailChanged();
    void settledCountChanged();
    void isEmptyChanged();

private:
    struct Block {
        QString text;
        bool endsParagraph = false;
    };

    // Moves the tail's leading part into blocks while the tail is longer than kLongestTail.
    void settleLongTail(QList<Block> &settled);
    void insertBlocks(QList<Block> blocks);

    QList<Block> m_blocks;
    QString m_tail;
    // The settled blocks' length with their line breaks, so text() allocates once.
    qsizetype m_settledLength = 0;
};

} // namespace quillmere::panel
