/*
 * Builds test records with fixed defaults and a fresh QUuid each. Two records made from the same
 * arguments still differ by id, so they never compare equal. The titlesOf overloads flatten tiles,
 * or the tiles of groups, into their titles in order.
 */
#include "ModelSamples.h"

namespace quillmere::testing {

using namespace quillmere::model;

AITile makeTile(const QString &title, const std::optional<QString> &action, qint64 sortOrder, bool enabled)
{
    AITile tile;
    tile.id = QUuid::createUuid();
    tile.title = title;
    tile.icon = QStringLiteral("circle");
    tile.color = QStringLiteral("#4A78E0");
    tile.isEnabled = enabled;
    tile.sortOrder = sortOrder;
    tile.action = action;
    return tile;
}

TileGroup makeGroup(const QString &name, const QList<AITile> &tiles, qint64 sortOrder)
{
    return TileGroup{QUuid::createUuid(), name, QStringLiteral("star.fill"), tiles, sortOrder};
}

CustomPrompt makePrompt(const QString &name, const QString &text, bool added)
{
    CustomPrompt prompt;
    prompt.id = QUuid::createUuid();
    prompt.name = name;
    prompt.prompt = text;
    prompt.isAddedToKeyboard = added;
    return prompt;
}

AITile makeLegacyPromptTile(const QString &title, const QString &prompt, const QString &icon)
{
    // Starts from makeTile with no action, then sets the prompt and swaps the default circle icon
    // for the given one.
    AITile tile = makeTile(title, std::nullopt);
    tile.prompt = prompt;
    tile.icon = icon;
    return tile;
}

QStringList titlesOf(const QList<AITile> &tiles)
{
    QStringList titles;
    for (const AITile &tile : tiles)
        titles.append(tile.title);
    return titles;
}

QStringList titlesOf(const QList<TileGroup> &groups)
{
    QStringList titles;
    // Group names are not included: the list holds the tiles' titles, group after group.
    for (const TileGroup &group : groups)
        titles.append(titlesOf(group.tiles));
    return titles;
}

} // namespace quillmere::testing
