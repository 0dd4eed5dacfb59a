#pragma once

#include "model/AITile.h"

#include <QAbstractListModel>
#include <QList>
#include <QUuid>

#include <optional>

namespace quillmere::model {
class AppStore;
}

namespace quillmere::panel {

// The panel's tiles for a list view: the store's listed tiles in order, with the active tile and
// the tile showing its press pulse marked. Follows the store's edits row by row (removed, moved,
// inserted and changed tiles) instead of resetting, so a view keeps its delegates and its place.
class PanelTileModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The active tile's row; -1 when no listed tile is active.
    Q_PROPERTY(int activeRow READ activeRow NOTIFY activeRowChanged)

public:
    enum Role {
        TileIdRole = Qt::UserRole + 1, // QUuid
        TitleRole,                     // as displayed: the library's name for a known action
        IconRole,                      // system symbol name
        ColorRole,                     // hex string
        ActionRole,                    // action code; empty when the tile has none
        IsActiveRole,
        IsFiringRole,
        TileRole, // the AITile, for runTile
    };
    Q_ENUM(Role)

    explicit PanelTileModel(model::AppStore &store, QObject *parent = nullptr);

    [[nodiscard]] const QList<model::AITile> &tiles() const { return m_tiles; }
    [[nodiscard]] int count() const { return static_cast<int>(m_tiles.size()); }
    [[nodiscard]] int activeRow() const { return m_activeRow; }

    // Ids of tiles that are not listed (a library prompt's own tile) mark no row.
    void setActiveTileId(const std::optional<QUuid> &id);
    void setFiringTileId(const std::optional<QUuid> &id);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void activeRowChanged();

private:
    // Brings the rows in line with the store's listed tiles.
    void followStore();
    void removeRowsNotIn(const QList<model::AITile> &next);
    void placeAt(int row, const model::AITile &tile);
    // Sets mark to id and announces role for the rows it leaves and reaches; false when unchanged.
    bool moveMark(std::optional<QUuid> &mark, const std::optional<QUuid> &id, int role);
    void updateActiveRow();

    model::AppStore &m_store;
    QList<model::AITile> m_tiles;
    std::optional<QUuid> m_activeId;
    std::optional<QUuid> m_firingId;
    int m_activeRow = -1;
};

} // namespace quillmere::panel
