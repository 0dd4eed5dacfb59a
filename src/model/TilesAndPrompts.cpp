/*
 * Carries out the views' changes to tiles and custom prompts on the owner's lists, which it reads
 * through references and writes only through the two setter callbacks. Each change copies a list,
 * edits the copy and hands it back whole, so the owner's list stays unchanged until the setter
 * runs. Prompt operations first store the edited prompt list and then add, update or remove the
 * matching tile, which is found either by the prompt's tile action or, for tiles made earlier
 * without an action, by the legacy icon, the title and the prompt text.
 */
#include "TilesAndPrompts.h"

#include <QHash>

#include <algorithm>

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kLegacyTileIcon = u"wand.and.sparkles.inverse"_s;
const QString kOlderLegacyTileIcon = u"square.and.pencil"_s;

// A prompt-only tile made by an earlier version for this prompt's name and text.
bool isLegacyTileOf(const AITile &tile, const QString &name, const QString &prompt)
{
    // All four parts must hold: no action, one of the two legacy icons, and title and text equal
    // to the prompt's name and text.
    return !tile.action && (tile.icon == kLegacyTileIcon || tile.icon == kOlderLegacyTileIcon) && tile.title == name &&
           tile.prompt == prompt;
}
} // namespace

TilesAndPrompts::TilesAndPrompts(Lists lists) : m_lists(std::move(lists))
{
}

QList<AITile> TilesAndPrompts::enabledTiles() const
{
    QList<AITile> tiles;
    for (const TileGroup &group : m_lists.groups) {
        for (const AITile &tile : group.tiles) {
            if (tile.isEnabled)
                tiles.append(tile);
        }
    }
    // The stable sort keeps group order, and tile order within a group, among tiles with the same
    // sortOrder.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const AITile &a, const AITile &b) { return a.sortOrder < b.sortOrder; });
    return tiles;
}

bool TilesAndPrompts::containsTileWithAction(const QString &action) const
{
    return std::any_of(m_lists.groups.cbegin(), m_lists.groups.cend(), [&](const TileGroup &group) {
        return std::any_of(group.tiles.cbegin(), group.tiles.cend(),
                           [&](const AITile &tile) { return tile.hasAction(action); });
    });
}

bool TilesAndPrompts::containsTileWithPrompt(const QString &prompt) const
{
    return std::any_of(m_lists.groups.cbegin(), m_lists.groups.cend(), [&](const TileGroup &group) {
        return std::any_of(group.tiles.cbegin(), group.tiles.cend(),
                           [&](const AITile &tile) { return tile.prompt == prompt; });
    });
}

template <typename Predicate> void TilesAndPrompts::removeTilesWhere(Predicate matches, WriteWhen when)
{
    // Works on a copy, so the owner's groups stay untouched unless the setter is called.
    QList<TileGroup> groups = m_lists.groups;
    qsizetype removed = 0;
    for (TileGroup &group : groups)
        removed += group.tiles.removeIf(matches);
    // With TileRemoved an unmatched search writes nothing; with AnyGroup an empty group list is
    // still not written.
    if (removed > 0 || (when == WriteWhen::AnyGroup && !groups.isEmpty()))
        m_lists.setGroups(groups);
}

// Every group is written back whether or not it lost a tile, so the groups are saved (and
// uploaded) even when nothing matched.
void TilesAndPrompts::removeTilesWithAction(const QString &action)
{
    removeTilesWhere([&](const AITile &tile) { return tile.hasAction(action); }, WriteWhen::AnyGroup);
}

void TilesAndPrompts::removeTilesWithPrompt(const QString &prompt)
{
    removeTilesWhere([&](const AITile &tile) { return tile.prompt == prompt; }, WriteWhen::AnyGroup);
}

void TilesAndPrompts::addCustomPromptTile(const CustomPrompt &prompt)
{
    // With no group to hold the tile, the prompt is left without one.
    if (m_lists.groups.isEmpty())
        return;
    AITile tile;
    tile.id = QUuid::createUuid();
    tile.title = prompt.name;
    tile.icon = kLegacyTileIcon;
    tile.prompt = prompt.prompt;
    tile.color = u"#00A3A3"_s;
    tile.isEnabled = true;
    // The tile gets the count of enabled tiles as its position, so with three enabled tiles
    // numbered 0 to 2 it becomes 3 and lands last.
    tile.sortOrder = enabledTiles().size();
    tile.useGradient = true;
    tile.action = prompt.tileAction();
    tile.actionCodes = prompt.actionCodes;
    tile.sourceLanguage = prompt.sourceLanguage;
    QList<TileGroup> groups = m_lists.groups;
    // The new tile always goes into the first group.
    groups.first().tiles.append(tile);
    m_lists.setGroups(groups);
}

void TilesAndPrompts::removeCustomPromptTile(const CustomPrompt &prompt)
{
    const QString action = prompt.tileAction();
    removeTilesWhere(
        [&](const AITile &tile) { return tile.hasAction(action) || isLegacyTileOf(tile, prompt.name, prompt.prompt); },
        WriteWhen::TileRemoved);
}

std::optional<qsizetype> TilesAndPrompts::indexOfPrompt(const QUuid &promptId) const
{
    const QList<CustomPrompt> &prompts = m_lists.customPrompts;
    const auto it = std::find_if(prompts.cbegin(), prompts.cend(),
                                 [&](const CustomPrompt &prompt) { return prompt.id == promptId; });
    if (it == prompts.cend())
        return std::nullopt;
    return std::distance(prompts.cbegin(), it);
}

const CustomPrompt *TilesAndPrompts::customPrompt(const QUuid &promptId) const
{
    const std::optional<qsizetype> index = indexOfPrompt(promptId);
    return index ? &m_lists.customPrompts.at(*index) : nullptr;
}

void TilesAndPrompts::setAddedToKeyboard(bool added, const QUuid &promptId)
{
    const std::optional<qsizetype> index = indexOfPrompt(promptId);
    if (!index)
        return;
    QList<CustomPrompt> prompts = m_lists.customPrompts;
    CustomPrompt &prompt = prompts[*index];
    prompt.isAddedToKeyboard = added;
    // The prompt list is stored before the tile changes; the reference still points into the local
    // copy, which the setter does not change.
    m_lists.setCustomPrompts(prompts);

    // A tile is added only when none with this action exists, so a repeated call never adds a
    // second one.
    if (!added)
        removeCustomPromptTile(prompt);
    else if (!containsTileWithAction(prompt.tileAction()))
        addCustomPromptTile(prompt);
}

void TilesAndPrompts::updateCustomPrompt(const QUuid &promptId, const QString &name, const QString &prompt,
                                         const std::optional<QStringList> &actionCodes,
                                         const std::optional<QString> &sourceLanguage)
{
    const std::optional<qsizetype> index = indexOfPrompt(promptId);
    if (!index)
        return;
    QList<CustomPrompt> prompts = m_lists.customPrompts;
    CustomPrompt &edited = prompts[*index];
    const QString oldName = edited.name;
    const QString oldPrompt = edited.prompt;
    edited.name = name;
    edited.prompt = prompt;
    edited.actionCodes = actionCodes;
    edited.sourceLanguage = sourceLanguage;
    // The action is taken after the edits, so it reflects the new action codes and language.
    const QString action = edited.tileAction();
    m_lists.setCustomPrompts(prompts);

    QList<TileGroup> groups = m_lists.groups;
    bool changed = false;
    for (TileGroup &group : groups) {
        for (AITile &tile : group.tiles) {
            // Legacy tiles are matched on the old name and text, then given the action, so after
            // this edit they are found by action instead.
            if (!tile.hasAction(action) && !isLegacyTileOf(tile, oldName, oldPrompt))
                continue;
            tile.title = name;
            tile.prompt = prompt;
            tile.action = action;
            tile.actionCodes = actionCodes;
            tile.sourceLanguage = sourceLanguage;
            // Only a tile that matched sets the flag, so an edit touching no tile writes no
            // groups.
            changed = true;
        }
    }
    if (changed)
        m_lists.setGroups(groups);
}

void TilesAndPrompts::deleteCustomPrompt(const QUuid &promptId)
{
    // The tile is removed while the prompt is still in the list, using the stored prompt's name
    // and text to find a legacy tile.
    if (const std::optional<qsizetype> index = indexOfPrompt(promptId))
        removeCustomPromptTile(m_lists.customPrompts.at(*index));
    QList<CustomPrompt> prompts = m_lists.customPrompts;
    // Every prompt with this id is removed, and the list is written even when none matched.
    prompts.removeIf([&](const CustomPrompt &prompt) { return prompt.id == promptId; });
    m_lists.setCustomPrompts(prompts);
}

void TilesAndPrompts::reorderTiles(const QList<QUuid> &ids)
{
    QHash<QUuid, qint64> positions;
    positions.reserve(ids.size());
    // With duplicate ids the later position overwrites the earlier one.
    for (qsizetype i = 0; i < ids.size(); ++i)
        positions.insert(ids.at(i), i);

    QList<const AITile *> rest;
    for (const TileGroup &group : m_lists.groups) {
        for (const AITile &tile : group.tiles) {
            if (!positions.contains(tile.id))
                rest.append(&tile);
        }
    }
    // Tiles not listed keep their relative order and follow the listed ones: ids B then A give B 0
    // and A 1, and the rest, taken by old sortOrder, get 2, 3 and on.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const AITile *a, const AITile *b) { return a->sortOrder < b->sortOrder; });
    qint64 next = ids.size();
    for (const AITile *tile : rest)
        positions.insert(tile->id, next++);

    QList<TileGroup> groups = m_lists.groups;
    bool changed = false;
    for (TileGroup &group : groups) {
        for (AITile &tile : group.tiles) {
            // Every tile is in the table by now, either from the ids or from the rest.
            const qint64 position = positions.value(tile.id);
            if (tile.sortOrder != position) {
                tile.sortOrder = position;
                changed = true;
            }
        }
    }
    // Groups are written only when some position actually changed.
    if (changed)
        m_lists.setGroups(groups);
}

} // namespace quillmere::model
