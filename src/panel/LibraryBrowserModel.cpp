/*
 * Presents the library as a flat list model of section headers and entries. Rows are rebuilt from
 * the view model and the set of expanded sections. follow then moves the model to the new rows
 * step by step: it removes rows whose keys are gone, inserts new keys in runs, moves kept rows
 * into place and reports changed roles. This lets views keep their items. A full model reset
 * happens only when the view model itself is replaced.
 */
#include "LibraryBrowserModel.h"

#include "DeferredRun.h"

#include "model/AppStore.h"
#include "model/MySelection.h"

#include <algorithm>

namespace quillmere::panel {

namespace {

// A title change reports DisplayRole as well as TitleRole, because data serves both roles from the
// title.
QList<int> rolesChangedBetween(const LibraryBrowserRow &before, const LibraryBrowserRow &after)
{
    QList<int> roles;
    if (before.title != after.title)
        roles << LibraryBrowserModel::TitleRole << Qt::DisplayRole;
    if (before.icon != after.icon)
        roles << LibraryBrowserModel::IconRole;
    if (before.color != after.color)
        roles << LibraryBrowserModel::ColorRole;
    if (before.isExpanded != after.isExpanded)
        roles << LibraryBrowserModel::IsExpandedRole;
    if (before.isAdded != after.isAdded)
        roles << LibraryBrowserModel::IsAddedRole;
    return roles;
}

} // namespace

void LibraryBrowserModel::setViewModel(PanelViewModel *viewModel)
{
    if (viewModel == m_viewModel)
        return;
    // Connections to the previous view model's store are dropped first, so its changes no longer
    // rebuild these rows.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_viewModel = viewModel;
    if (viewModel != nullptr) {
        model::AppStore &store = viewModel->store();
        // Any change to the store's groups or custom prompts rebuilds every row and diffs it
        // against the shown ones.
        const auto followStore = [this] { follow(buildRows()); };
        m_connections = {
            connect(&store, &model::AppStore::groupsChanged, this, followStore),
            connect(&store, &model::AppStore::customPromptsChanged, this, followStore),
        };
    }
    // A new view model, or none, replaces all rows with a single reset instead of a diff.
    beginResetModel();
    m_rows = buildRows();
    endResetModel();
    Q_EMIT viewModelChanged();
}

void LibraryBrowserModel::toggleCategory(const QString &sectionId)
{
    // QSet::remove returns false when the section was not expanded, so one call either collapses
    // the section or falls through to expand it.
    if (!m_expanded.remove(sectionId))
        m_expanded.insert(sectionId);
    follow(buildRows());
}

void LibraryBrowserModel::toggleAdded(int row)
{
    if (m_viewModel.isNull() || row < 0 || row >= m_rows.size())
        return;
    // The row is copied rather than referenced, so it stays valid even if store signals rebuild
    // m_rows during the calls below.
    const Row entry = m_rows.at(row);
    model::AppStore &store = m_viewModel->store();
    // A tile can only be removed; a library prompt is toggled with its row's colour; a custom
    // prompt flips its own added flag. Any other entry changes nothing.
    if (const auto *tile = std::get_if<model::AITile>(&entry.entry))
        model::removeFromMySelection(store, *tile);
    else if (const auto *prompt = std::get_if<model::LibraryPrompt>(&entry.entry))
        model::toggleMySelection(store, *prompt, entry.color);
    else if (const auto *custom = std::get_if<model::CustomPrompt>(&entry.entry))
        store.setAddedToKeyboard(!custom->isAddedToKeyboard, custom->id);
}

void LibraryBrowserModel::runLater(int row) const
{
    if (m_viewModel.isNull() || row < 0 || row >= m_rows.size())
        return;
    const Row::Entry &entry = m_rows.at(row).entry;
    if (const auto *tile = std::get_if<model::AITile>(&entry))
        runTileLater(*m_viewModel, *tile);
    else if (const auto *prompt = std::get_if<model::LibraryPrompt>(&entry))
        panel::runLater(*m_viewModel, {*prompt});
    else if (const auto *custom = std::get_if<model::CustomPrompt>(&entry))
        panel::runLater(*m_viewModel, {*custom});
}

int LibraryBrowserModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant LibraryBrowserModel::data(const QModelIndex &index, int role) const
{
    // This rejects invalid indexes and any index with a parent, because the list is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case IsHeaderRole:
        return row.isHeader();
    case SectionIdRole:
        return row.sectionId;
    case TitleRole:
    case Qt::DisplayRole:
        return row.title;
    case IconRole:
        return row.icon;
    case ColorRole:
        return row.color;
    case IsExpandedRole:
        return row.isExpanded;
    case IsAddedRole:
        return row.isAdded;
    default:
        return {};
    }
}

QHash<int, QByteArray> LibraryBrowserModel::roleNames() const
{
    return {{IsHeaderRole, "isHeader"}, {SectionIdRole, "sectionId"},   {TitleRole, "title"},    {IconRole, "icon"},
            {ColorRole, "color"},       {IsExpandedRole, "isExpanded"}, {IsAddedRole, "isAdded"}};
}

QList<LibraryBrowserRow> LibraryBrowserModel::buildRows() const
{
    return !m_viewModel.isNull() ? libraryBrowserRows(*m_viewModel, m_expanded) : QList<Row>();
}

void LibraryBrowserModel::follow(const QList<Row> &next)
{
    // Removing first leaves only keys that next also lists. Example: shown keys [a,b,c] and next
    // [c,x,a]. Removal gives [a,c], c moves to row 0 giving [c,a], x is inserted at row 1 giving
    // [c,x,a], and a is already at row 2.
    removeRowsNotIn(next);
    QSet<QString> listedBefore;
    for (const Row &row : std::as_const(m_rows))
        listedBefore.insert(row.key);
    // Each step leaves rows 0 up to row equal to next's first rows, and advances by the number of
    // rows it placed.
    for (qsizetype row = 0; row < next.size();)
        row += placeAt(row, next, listedBefore);
}

void LibraryBrowserModel::removeRowsNotIn(const QList<Row> &next)
{
    QSet<QString> kept;
    for (const Row &row : next)
        kept.insert(row.key);
    const auto goes = [&](qsizetype row) { return !kept.contains(m_rows.at(row).key); };
    // The scan runs from the end, so removing a run never shifts the rows still to be checked.
    // Each run of adjacent goners is removed with one signal: with keys [a,b,c,d] and only a and d
    // kept, rows 1 to 2 go together.
    for (qsizetype last = m_rows.size() - 1; last >= 0; --last) {
        if (!goes(last))
            continue;
        qsizetype first = last;
        while (first > 0 && goes(first - 1))
            --first;
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
}

qsizetype LibraryBrowserModel::placeAt(qsizetype row, const QList<Row> &next, const QSet<QString> &listedBefore)
{
    const QString &key = next.at(row).key;
    if (!listedBefore.contains(key)) {
        // Adjacent new keys are inserted together, up to the next key that was already shown.
        qsizetype end = row + 1;
        while (end < next.size() && !listedBefore.contains(next.at(end).key))
            ++end;
        beginInsertRows({}, static_cast<int>(row), static_cast<int>(end - 1));
        for (qsizetype added = row; added < end; ++added)
            m_rows.insert(added, next.at(added));
        endInsertRows();
        return end - row;
    }
    // The search starts at row because every earlier position already holds its final row, so the
    // match can only lie at row or later.
    const auto found =
        std::find_if(m_rows.cbegin() + row, m_rows.cend(), [&key](const Row &r) { return r.key == key; });
    if (const qsizetype from = std::distance(m_rows.cbegin(), found); from != row) {
        beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {}, static_cast<int>(row));
        m_rows.move(from, row);
        endMoveRows();
    }
    update(row, next.at(row));
    return 1;
}

void LibraryBrowserModel::update(qsizetype row, const Row &next)
{
    const QList<int> roles = rolesChangedBetween(m_rows.at(row), next);
    m_rows[row] = next;
    // dataChanged is emitted only when a compared role differs, so an unchanged row signals
    // nothing.
    if (!roles.isEmpty())
        Q_EMIT dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)), roles);
}

} // namespace quillmere::panel
