#include "AITile.h"

#include "JsonFields.h"
#include "RecordHashing.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

QJsonObject AITile::toJson() const
{
    QJsonObject object{
        {"id"_L1, json::uuidString(id)},
        {"title"_L1, title},
        {"icon"_L1, icon},
        {"prompt"_L1, prompt},
        {"color"_L1, color},
        {"isEnabled"_L1, isEnabled},
        {"sortOrder"_L1, sortOrder},
        {"useGradient"_L1, useGradient},
    };
    if (action)
        object.insert("action"_L1, *action);
    if (actionCodes)
        object.insert("actionCodes"_L1, QJsonArray::fromStringList(*actionCodes));
    if (sourceLanguage)
        object.insert("sourceLanguage"_L1, *sourceLanguage);
    return object;
}

AITile AITile::fromJson(const QJsonObject &object)
{
    AITile tile;
    tile.id = json::requiredUuid(object, "id"_L1);
    tile.title = json::requiredString(object, "title"_L1);
    tile.icon = json::requiredString(object, "icon"_L1);
    tile.prompt = json::requiredString(object, "prompt"_L1);
    tile.color = json::requiredString(object, "color"_L1);
    tile.isEnabled = json::requiredBool(object, "isEnabled"_L1);
    tile.sortOrder = json::requiredInt64(object, "sortOrder"_L1);
    tile.useGradient = json::optionalBool(object, "useGradient"_L1).value_or(true);
    tile.action = json::optionalString(object, "action"_L1);
    tile.actionCodes = json::optionalStringList(object, "actionCodes"_L1);
    tile.sourceLanguage = json::optionalString(object, "sourceLanguage"_L1);
    return tile;
}

size_t qHash(const AITile &tile, size_t seed) noexcept
{
    return hashFields(seed, tile.id, tile.title, tile.icon, tile.prompt, tile.color, tile.isEnabled, tile.sortOrder,
                      tile.useGradient, tile.action, tile.actionCodes, tile.sourceLanguage);
}

} // namespace quillmere::model
