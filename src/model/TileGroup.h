/*
 * Holds one named group of tiles with its icon and sort position, exposed as a gadget so that its
 * members can be read through the property system.
 */
#pragma once

#include "AITile.h"

#include <QList>

namespace quillmere::model {

class JsonWriter;

struct TileGroup {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QList<quillmere::model::AITile> tiles MEMBER tiles)
    Q_PROPERTY(qint64 sortOrder MEMBER sortOrder)

public:
    QUuid id;
    QString name;
    QString icon;
    QList<AITile> tiles;
    qint64 sortOrder = 0;

    void writeJson(JsonWriter &writer) const;
    [[nodiscard]] static TileGroup fromJson(const QJsonObject &object);

    // Compares every member in order, tiles included, so two groups differing in any one tile are
    // unequal.
    friend bool operator==(const TileGroup &, const TileGroup &) = default;
};

} // namespace quillmere::model

Q_DECLARE_METATYPE(quillmere::model::TileGroup)
