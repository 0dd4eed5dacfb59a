/*
 * Exposes searchPrompts results as a flat list model for the current query and view model.
 * Changing the query or the view model, or a change of the store's custom prompts, reruns the
 * search and resets the whole model. runLater hands a row's result to the view model.
 */
#include "PanelSearchResults.h"

#include "DeferredRun.h"

#include "model/AppStore.h"

namespace quillmere::panel {

void PanelSearchResults::setViewModel(PanelViewModel *viewModel)
{
    // Setting the same view model again changes nothing and emits nothing.
    if (viewModel == m_viewModel)
        return;
    // The old store's connection goes before the new one is made, so refresh follows only the
    // current store.
    disconnect(m_storeConnection);
    m_viewModel = viewModel;
    if (viewModel != nullptr)
        m_storeConnection =
            connect(&viewModel->store(), &model::AppStore::customPromptsChanged, this, &PanelSearchResults::refresh);
    refresh();
    Q_EMIT viewModelChanged();
}

void PanelSearchResults::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    refresh();
    Q_EMIT queryChanged();
}

void PanelSearchResults::runLater(int row) const
{
    // Out-of-range rows and a missing view model are ignored.
    if (m_viewModel.isNull() || row < 0 || row >= count())
        return;
    panel::runLater(*m_viewModel, m_results.at(row));
}

int PanelSearchResults::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root has children.
    return parent.isValid() ? 0 : count();
}

QVariant PanelSearchResults::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and those with a parent give an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PanelSearchResult &result = m_results.at(index.row());
    switch (role) {
    case IdentifierRole:
        return result.identifier();
    case TitleRole:
    // Views without custom roles get the title as the display text.
    case Qt::DisplayRole:
        return result.title();
    case IconRole:
        return result.icon();
    case IsCustomRole:
        return result.isCustom();
    default:
        return {};
    }
}

QHash<int, QByteArray> PanelSearchResults::roleNames() const
{
    return {{IdentifierRole, "identifier"}, {TitleRole, "title"}, {IconRole, "icon"}, {IsCustomRole, "isCustom"}};
}

void PanelSearchResults::refresh()
{
    const int before = count();
    // A full reset rather than row-level changes; countChanged is emitted only when the number of
    // results differs.
    beginResetModel();
    m_results = !m_viewModel.isNull()
                    ? searchPrompts(m_query, model::libraryCategories(), m_viewModel->store().customPrompts())
                    : QList<PanelSearchResult>();
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace quillmere::panel
