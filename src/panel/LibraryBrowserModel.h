#pragma once

#include "LibraryBrowserRows.h"
#include "PanelViewModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>

namespace quillmere::panel {

// The library browser's rows (see libraryBrowserRows); sections start collapsed. Follows the
// store and the sections opened and closed row by row: opening a section inserts its entries
// under its header, closing removes them, entries added or removed elsewhere come and go alone
// and changed flags change only their rows, so a view keeps its delegates and its place.
class LibraryBrowserModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(quillmere::panel::PanelViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        SectionIdRole,
        TitleRole,
        IconRole,
        ColorRole,
        IsExpandedRole, // headers
        IsAddedRole,    // entries: in My Selection (custom prompts: on the keyboard)
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] PanelViewModel *viewModel() const { return m_viewModel; }
    // Another view model is another store: the rows start anew.
    void setViewModel(PanelViewModel *viewModel);

    Q_INVOKABLE void toggleCategory(const QString &sectionId);
    // Adds the row's entry to My Selection or removes it.
    Q_INVOKABLE void toggleAdded(int row);
    // Runs the row's entry on the next turn of the event loop.
    Q_INVOKABLE void runLater(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void viewModelChanged();

private:
    using Row = LibraryBrowserRow;

    [[nodiscard]] QList<Row> buildRows() const;
    // Brings the rows in line with a fresh build: removes, moves and inserts rows by key, each
    // run of neighbouring rows at once, and announces the roles that changed in the others.
    void follow(const QList<Row> &next);
    void removeRowsNotIn(const QList<Row> &next);
    // Places next's rows from row on; returns how many it placed.
    qsizetype placeAt(qsizetype row, const QList<Row> &next, const QSet<QString> &listedBefore);
    void update(qsizetype row, const Row &next);

    QPointer<PanelViewModel> m_viewModel;
    QList<QMetaObject::Connection> m_connections;
    QSet<QString> m_expanded;
    QList<Row> m_rows;
};

} // namespace quillmere::panel
