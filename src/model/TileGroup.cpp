#include "TileGroup.h"

#include "JsonFields.h"
#include "RecordHashing.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

QJsonObject TileGroup::toJson() const
{
    QJsonArray tileArray;
    for (const AITile &tile : tiles)
        tileArray.append(tile.toJson());
    return QJsonObject{
        {"id"_L1, json::uuidString(id)},
        {"name"_L1, name},
        {"icon"_L1, icon},
        {"tiles"_L1, tileArray},
        {"sortOrder"_L1, sortOrder},
    };
}

TileGroup TileGroup::fromJson(const QJsonObject &object)
{
    TileGroup group;
    group.id = json::requiredUuid(object, "id"_L1);
    group.name = json::requiredString(object, "name"_L1);
    group.icon = json::requiredString(object, "icon"_L1);
    const QJsonArray tileArray = json::requiredArray(object, "tiles"_L1);
    group.tiles.reserve(tileArray.size());
    for (const QJsonValue &tile : tileArray)
        group.tiles.append(AITile::fromJson(json::requireObject(tile)));
    group.sortOrder = json::requiredInt64(object, "sortOrder"_L1);
    return group;
}

size_t qHash(const TileGroup &group, size_t seed) noexcept
{
    return hashFields(seed, group.id, group.name, group.icon, group.tiles, group.sortOrder);
}

} // namespace quillmere::model
