/*
 * Writes a tile group as a JSON object with its tiles nested as an array through each tile's own
 * writer, and reads one back from a JSON object with the json field helpers.
 */
#include "TileGroup.h"

#include "JsonFields.h"
#include "JsonWriter.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

void TileGroup::writeJson(JsonWriter &writer) const
{
    // The members are written in this order: id, name, icon, tiles, sortOrder.
    writer.beginObject();
    writer.member("id"_L1, id);
    writer.member("name"_L1, name);
    writer.member("icon"_L1, icon);
    writer.key("tiles"_L1);
    writer.beginArray();
    for (const AITile &tile : tiles)
        tile.writeJson(writer);
    writer.endArray();
    writer.member("sortOrder"_L1, sortOrder);
    writer.endObject();
}

TileGroup TileGroup::fromJson(const QJsonObject &object)
{
    TileGroup group;
    group.id = json::requiredUuid(object, "id"_L1);
    group.name = json::requiredString(object, "name"_L1);
    group.icon = json::requiredString(object, "icon"_L1);
    const QJsonArray tileArray = json::requiredArray(object, "tiles"_L1);
    // Reserving the array's size avoids growing the list while the tiles are appended.
    group.tiles.reserve(tileArray.size());
    for (const QJsonValue &tile : tileArray)
        group.tiles.append(AITile::fromJson(json::requireObject(tile)));
    group.sortOrder = json::requiredInt64(object, "sortOrder"_L1);
    return group;
}

} // namespace quillmere::model
