#pragma once

#include "PanelSearch.h"
#include "PanelViewModel.h"

#include <QAbstractListModel>
#include <QPointer>

namespace quillmere::panel {

// The tile pane's search results for the text of its field, over the library and the store's
// custom prompts; follows the field and the store.
class PanelSearchResults : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(quillmere::panel::PanelViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdentifierRole = Qt::UserRole + 1,
        TitleRole,
        IconRole,
        IsCustomRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] PanelViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(PanelViewModel *viewModel);
    [[nodiscard]] const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] int count() const { return static_cast<int>(m_results.size()); }

    // Runs the result of this row on the next turn of the event loop (the row's prompt is taken
    // now, so clearing the field afterwards does not change what runs).
    Q_INVOKABLE void runLater(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void viewModelChanged();
    void queryChanged();
    void countChanged();

private:
    void refresh();

    QPointer<PanelViewModel> m_viewModel;
    QMetaObject::Connection m_storeConnection;
    QString m_query;
    QList<PanelSearchResult> m_results;
};

} // namespace quillmere::panel
