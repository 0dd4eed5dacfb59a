/*
 * Reads and writes a tile's stored JSON form field for field, under the same member names in both
 * directions.
 */
#include "AITile.h"

#include "JsonFields.h"
#include "JsonWriter.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

void AITile::writeJson(JsonWriter &writer) const
{
    writer.beginObject();
    // The eight always-present fields come first; action, actionCodes and sourceLanguage go
    // through optionalMember because they may be unset.
    writer.member("id"_L1, id);
    writer.member("title"_L1, title);
    writer.member("icon"_L1, icon);
    writer.member("prompt"_L1, prompt);
    writer.member("color"_L1, color);
    writer.member("isEnabled"_L1, isEnabled);
    writer.member("sortOrder"_L1, sortOrder);
    writer.member("useGradient"_L1, useGradient);
    writer.optionalMember("action"_L1, action);
    writer.optionalMember("actionCodes"_L1, actionCodes);
    writer.optionalMember("sourceLanguage"_L1, sourceLanguage);
    writer.endObject();
}

AITile AITile::fromJson(const QJsonObject &object)
{
    AITile tile;
    // A missing or mistyped required field ends the decode with json::DecodeError, so no partly
    // filled tile is returned.
    tile.id = json::requiredUuid(object, "id"_L1);
    tile.title = json::requiredString(object, "title"_L1);
    tile.icon = json::requiredString(object, "icon"_L1);
    tile.prompt = json::requiredString(object, "prompt"_L1);
    tile.color = json::requiredString(object, "color"_L1);
    tile.isEnabled = json::requiredBool(object, "isEnabled"_L1);
    tile.sortOrder = json::requiredInt64(object, "sortOrder"_L1);
    // A stored tile without useGradient gets true, the same as a new tile's default.
    tile.useGradient = json::optionalBool(object, "useGradient"_L1).value_or(true);
    tile.action = json::optionalString(object, "action"_L1);
    tile.actionCodes = json::optionalStringList(object, "actionCodes"_L1);
    tile.sourceLanguage = json::optionalString(object, "sourceLanguage"_L1);
    return tile;
}

} // namespace quillmere::model
