#include "GermanTranslation.h"
#include "ModelSamples.h"
#include "RecordPrinters.h"

#include "model/DefaultTiles.h"

#include <QSet>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quillmere::model;
using quillmere::testing::GermanTranslation;
using quillmere::testing::titlesOf;

namespace {

struct BuiltInRow {
    const char *title;
    const char *icon;
    const char *color;
    const char *action;
};

constexpr BuiltInRow kExpectedTiles[] = {
    {"Proofread", "checkmark.seal", "#4A78E0", "proofread"},
    {"Paraphrase", "rectangle.2.swap", "#4A78E0", "paraphrase"},
    {"Shorten", "arrow.down.right.and.arrow.up.left", "#4A78E0", "concise"},
    {"Emojify", "wand.and.stars", "#4A78E0", "emojify"},
    {"Professional", "briefcase", "#8860D8", "professional"},
    {"Friendly", "face.smiling", "#8860D8", "friendly"},
    {"Casual", "cup.and.saucer", "#8860D8", "more_casual"},
    {"Email", "envelope.open", "#38B8B4", "structured_email"},
    {"Text Message", "message", "#38B8B4", "text_message"},
    {"Summarize", "text.alignleft", "#D8B830", "summarize"},
    {"Bilingual German", "translate", "#D860A8", "translate_de_dual"},
    {"Ask AI", "lasso.badge.sparkles", "#F09040", "command"},
};

TEST(DefaultTiles, AreOneGroupOfTwelveToolsInTableOrder)
{
    const QList<TileGroup> &groups = defaultTileGroups();
    ASSERT_EQ(groups.size(), 1);
    const TileGroup &group = groups.first();
    EXPECT_EQ(group.name, QStringLiteral("Essentials"));
    EXPECT_EQ(group.icon, QStringLiteral("star.fill"));
    EXPECT_EQ(group.sortOrder, 0);
    EXPECT_FALSE(group.id.isNull());
    ASSERT_EQ(group.tiles.size(), std::size(kExpectedTiles));

    QSet<QUuid> ids{group.id};
    for (qsizetype i = 0; i < group.tiles.size(); ++i) {
        const AITile &tile = group.tiles.at(i);
        const BuiltInRow &row = kExpectedTiles[i];
        SCOPED_TRACE(row.action);
        EXPECT_EQ(tile.sortOrder, i);
        EXPECT_EQ(tile.title, QLatin1StringView(row.title));
        EXPECT_EQ(tile.icon, QLatin1StringView(row.icon));
        EXPECT_EQ(tile.color, QLatin1StringView(row.color));
        EXPECT_EQ(tile.action, QString::fromLatin1(row.action));
        EXPECT_TRUE(tile.prompt.isEmpty());
        EXPECT_TRUE(tile.isEnabled);
        EXPECT_TRUE(tile.useGradient);
        EXPECT_EQ(tile.actionCodes, std::nullopt);
        EXPECT_EQ(tile.sourceLanguage, std::nullopt);
        EXPECT_FALSE(tile.id.isNull());
        ids.insert(tile.id);
    }
    EXPECT_EQ(ids.size(), group.tiles.size() + 1) << "every tile and the group have their own id";
}

TEST(DefaultTiles, AreBuiltOncePerProcess)
{
    const QList<TileGroup> &first = defaultTileGroups();
    EXPECT_EQ(&first, &defaultTileGroups());

    // A fresh build differs only by its ids.
    QList<TileGroup> rebuilt = buildDefaultTileGroups();
    ASSERT_EQ(rebuilt.size(), 1);
    EXPECT_NE(rebuilt.first().id, first.first().id);
    EXPECT_NE(rebuilt.first().tiles.first().id, first.first().tiles.first().id);
    rebuilt.first().id = first.first().id;
    for (qsizetype i = 0; i < rebuilt.first().tiles.size(); ++i)
        rebuilt.first().tiles[i].id = first.first().tiles.at(i).id;
    EXPECT_EQ(rebuilt, first);
}

TEST(DefaultTiles, TakeTheGroupNameFromTheTranslationButKeepTitles)
{
    QList<TileGroup> german;
    {
        const GermanTranslation translation;
        ASSERT_TRUE(translation.installed());
        german = buildDefaultTileGroups();
    }
    EXPECT_EQ(german.first().name, QStringLiteral("Grundlagen"));
    QStringList english;
    for (const BuiltInRow &row : kExpectedTiles)
        english.append(QString::fromLatin1(row.title));
    EXPECT_EQ(titlesOf(german.first().tiles), english);

    // Removing the translation brings English back, and the cached set never changed.
    EXPECT_EQ(buildDefaultTileGroups().first().name, QStringLiteral("Essentials"));
    EXPECT_EQ(defaultTileGroups().first().name, QStringLiteral("Essentials"));
}

} // namespace
