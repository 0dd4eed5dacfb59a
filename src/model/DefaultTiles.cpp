/*
 * Builds the single built-in tile group from a fixed table of tools and keeps one cached build for
 * the rest of the process.
 */
#include "DefaultTiles.h"

#include "text/Translation.h"

namespace quillmere::model {

namespace {

struct BuiltInTool {
    const char *title;
    const char *icon;
    const char *color;
    const char *action;
};

// QT_TRANSLATE_NOOP only marks the titles for the translation catalogue under the "Quillmere"
// context; the strings themselves stay English here.
constexpr BuiltInTool kBuiltInTools[] = {
    {QT_TRANSLATE_NOOP("Quillmere", "Proofread"), "checkmark.seal", "#4A78E0", "proofread"},
    {QT_TRANSLATE_NOOP("Quillmere", "Paraphrase"), "rectangle.2.swap", "#4A78E0", "paraphrase"},
    {QT_TRANSLATE_NOOP("Quillmere", "Shorten"), "arrow.down.right.and.arrow.up.left", "#4A78E0", "concise"},
    {QT_TRANSLATE_NOOP("Quillmere", "Emojify"), "wand.and.stars", "#4A78E0", "emojify"},
    {QT_TRANSLATE_NOOP("Quillmere", "Professional"), "briefcase", "#8860D8", "professional"},
    {QT_TRANSLATE_NOOP("Quillmere", "Friendly"), "face.smiling", "#8860D8", "friendly"},
    {QT_TRANSLATE_NOOP("Quillmere", "Casual"), "cup.and.saucer", "#8860D8", "more_casual"},
    {QT_TRANSLATE_NOOP("Quillmere", "Email"), "envelope.open", "#38B8B4", "structured_email"},
    {QT_TRANSLATE_NOOP("Quillmere", "Text Message"), "message", "#38B8B4", "text_message"},
    {QT_TRANSLATE_NOOP("Quillmere", "Summarize"), "text.alignleft", "#D8B830", "summarize"},
    {QT_TRANSLATE_NOOP("Quillmere", "Bilingual German"), "translate", "#D860A8", "translate_de_dual"},
    {QT_TRANSLATE_NOOP("Quillmere", "Ask AI"), "lasso.badge.sparkles", "#F09040", "command"},
};

} // namespace

QList<TileGroup> buildDefaultTileGroups()
{
    TileGroup group;
    group.id = QUuid::createUuid();
    // Unlike the tile titles, the group name is translated at build time, so the cached copy keeps
    // the language active at its first build.
    group.name = Quillmere::tr("Essentials");
    group.icon = QStringLiteral("star.fill");
    group.sortOrder = 0;
    // Tiles get sortOrder 0 to 11 in table order.
    qint64 sortOrder = 0;
    for (const BuiltInTool &tool : kBuiltInTools) {
        AITile tile;
        // Each build makes new ids, so tiles of two builds do not match by id.
        tile.id = QUuid::createUuid();
        // Titles stay as authored; the views localise them through displayTitle.
        tile.title = QString::fromLatin1(tool.title);
        tile.icon = QString::fromLatin1(tool.icon);
        tile.color = QString::fromLatin1(tool.color);
        tile.isEnabled = true;
        tile.sortOrder = sortOrder++;
        tile.useGradient = true;
        tile.action = QString::fromLatin1(tool.action);
        group.tiles.append(tile);
    }
    return {group};
}

const QList<TileGroup> &defaultTileGroups()
{
    // Built on the first call; later calls return the same ids and names.
    static const QList<TileGroup> groups = buildDefaultTileGroups();
    return groups;
}

} // namespace quillmere::model
