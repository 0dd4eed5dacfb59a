/*
 * Keeps a copy of the store's panel tiles for list views, exposing each tile's fields through
 * roles along with two id marks, active and firing, that views read per row. When the store
 * reports a groups change, followStore brings the rows in line with the new list in three passes.
 * It first removes rows whose ids are gone, then places each new tile at its index by moving or
 * inserting it, and finally trims leftover rows. Views therefore get insert, move, remove and
 * dataChanged notifications rather than a reset. The active mark also yields activeRow, which is
 * recomputed after each mark change and each store sync.
 */
#include "PanelTileModel.h"

#include "PanelRequests.h"

#include "model/AppStore.h"
#include "model/LibraryCatalogue.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillmere::panel {

// The rows are filled straight from the store, so construction emits nothing; with no active id,
// activeRow starts at -1.
PanelTileModel::PanelTileModel(model::AppStore &store, QObject *parent)
    : QAbstractListModel(parent), m_store(store), m_tiles(panelTiles(store))
{
    connect(&m_store, &model::AppStore::groupsChanged, this, &PanelTileModel::followStore);
}

void PanelTileModel::setActiveTileId(const std::optional<QUuid> &id)
{
    if (moveMark(m_activeId, id, IsActiveRole))
        updateActiveRow();
}

void PanelTileModel::setFiringTileId(const std::optional<QUuid> &id)
{
    moveMark(m_firingId, id, IsFiringRole);
}

int PanelTileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PanelTileModel::data(const QModelIndex &index, int role) const
{
    // Rejects out-of-range rows and child indexes before m_tiles.at is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const model::AITile &tile = m_tiles.at(index.row());
    switch (role) {
    case TileIdRole:
        return tile.id;
    case TitleRole:
        return model::displayTitle(tile);
    case IconRole:
        return tile.icon;
    case ColorRole:
        return tile.color;
    case ActionRole:
        return tile.actionOrEmpty();
    case IsActiveRole:
        // False when there is no mark, since an empty optional never equals a tile's id.
        return m_activeId == tile.id;
    case IsFiringRole:
        return m_firingId == tile.id;
    case TileRole:
        return QVariant::fromValue(tile);
    default:
        return {};
    }
}

QHash<int, QByteArray> PanelTileModel::roleNames() const
{
    return {{TileIdRole, "tileId"_ba},     {TitleRole, "title"_ba},   {IconRole, "icon"_ba},
            {ColorRole, "color"_ba},       {ActionRole, "action"_ba}, {IsActiveRole, "isActive"_ba},
            {IsFiringRole, "isFiring"_ba}, {TileRole, "tile"_ba}};
}

void PanelTileModel::followStore()
{
    const QList<model::AITile> next = panelTiles(m_store);
    // Captured so that countChanged fires once for the net change, not once per insert or removal.
    const int countBefore = count();
    // Removing first leaves only ids present in next. Example: rows [A,B,C] and next [C,A]:
    // removal gives [A,C], row 0 moves C up to give [C,A], and row 1 finds A already in place.
    removeRowsNotIn(next);
    for (int row = 0; row < next.size(); ++row)
        placeAt(row, next.at(row));
    // Left over only when the store repeats an id fewer times than before.
    if (count() > next.size()) {
        // Example: rows [A,A,B] and next [A,B]: placing B moves it to row 1, which gives [A,B,A],
        // and row 2 is removed here.
        beginRemoveRows({}, static_cast<int>(next.size()), count() - 1);
        m_tiles.resize(next.size());
        endRemoveRows();
    }
    if (count() != countBefore)
        Q_EMIT countChanged();
    // activeRow can change even when the active id did not, because its tile may have moved or
    // vanished.
    updateActiveRow();
}

void PanelTileModel::removeRowsNotIn(const QList<model::AITile> &next)
{
    QSet<QUuid> kept;
    for (const model::AITile &tile : next)
        kept.insert(tile.id);
    // Walks backwards so that each removal shifts only rows already checked.
    for (int row = count() - 1; row >= 0; --row) {
        if (kept.contains(m_tiles.at(row).id))
            continue;
        beginRemoveRows({}, row, row);
        m_tiles.removeAt(row);
        endRemoveRows();
    }
}

void PanelTileModel::placeAt(int row, const model::AITile &tile)
{
    // The search starts at row because every row before it already matches next.
    const auto found = std::find_if(m_tiles.cbegin() + row, m_tiles.cend(),
                                    [&tile](const model::AITile &candidate) { return candidate.id == tile.id; });
    if (found == m_tiles.cend()) {
        beginInsertRows({}, row, row);
        m_tiles.insert(row, tile);
        endInsertRows();
        return;
    }
    if (const auto from = static_cast<int>(std::distance(m_tiles.cbegin(), found)); from != row) {
        // Since the search starts at row, from is always greater than row here, so Qt's
        // destination index and QList::move's target refer to the same slot.
        beginMoveRows({}, from, from, {}, row);
        m_tiles.move(from, row);
        endMoveRows();
    }
    // The tile is replaced only when a field differs, and dataChanged then covers every role of
    // that row.
    if (m_tiles.at(row) != tile) {
        m_tiles[row] = tile;
        Q_EMIT dataChanged(index(row), index(row));
    }
}

bool PanelTileModel::moveMark(std::optional<QUuid> &mark, const std::optional<QUuid> &id, int role)
{
    // Returning false lets setActiveTileId skip the activeRow recount.
    if (id == mark)
        return false;
    // The previous id is kept so the row losing the mark is refreshed as well; both rows get
    // dataChanged for that role only.
    const std::optional<QUuid> previous = std::exchange(mark, id);
    for (int row = 0; row < count(); ++row) {
        if (const QUuid &tileId = m_tiles.at(row).id; tileId == previous || tileId == id)
            Q_EMIT dataChanged(index(row), index(row), {role});
    }
    return true;
}

void PanelTileModel::updateActiveRow()
{
    // An id that matches no row, such as a library prompt's own tile, gives -1, the same as having
    // no id.
    const auto active = m_activeId ? std::find_if(m_tiles.cbegin(), m_tiles.cend(),
                                                  [this](const model::AITile &tile) { return tile.id == *m_activeId; })
                                   : m_tiles.cend();
    const int row = active == m_tiles.cend() ? -1 : static_cast<int>(std::distance(m_tiles.cbegin(), active));
    if (row == m_activeRow)
        return;
    m_activeRow = row;
    Q_EMIT activeRowChanged();
}

} // namespace quillmere::panel
