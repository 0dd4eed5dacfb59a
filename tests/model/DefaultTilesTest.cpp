/*
 * Tests the shipped default tile set. defaultTileGroups returns one cached set per process.
 * buildDefaultTileGroups makes a fresh copy with new ids and takes the group name from whatever
 * translation is installed. Each tile is checked against libraryPromptForAction, so every shipped
 * tool must also be a library prompt with the same English title.
 */
#include "GermanTranslation.h"
#include "ModelSamples.h"
#include "RecordPrinters.h"

#include "model/DefaultTiles.h"
#include "model/LibraryCatalogue.h"

#include <QRegularExpression>
#include <QSet>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quillmere::model;
using quillmere::testing::GermanTranslation;
using quillmere::testing::titlesOf;

namespace {

TEST(DefaultTiles, AreOneGroupOfTwelveToolsThatTheLibraryKnows)
{
    const QList<TileGroup> &groups = defaultTileGroups();
    ASSERT_EQ(groups.size(), 1);
    const TileGroup &group = groups.first();
    EXPECT_EQ(group.name, QStringLiteral("Essentials"));
    EXPECT_EQ(group.icon, QStringLiteral("star.fill"));
    EXPECT_EQ(group.sortOrder, 0);
    ASSERT_EQ(group.tiles.size(), 12);
    EXPECT_EQ(group.tiles.first().action, QStringLiteral("proofread"));
    EXPECT_EQ(group.tiles.last().action, QStringLiteral("command"));

    // Seeded with the group's id, so the size check below also proves that no tile reuses the
    // group's id.
    QSet<QUuid> ids{group.id};
    QSet<QString> actions;
    for (qsizetype i = 0; i < group.tiles.size(); ++i) {
        const AITile &tile = group.tiles.at(i);
        SCOPED_TRACE(tile.title.toStdString());
        EXPECT_EQ(tile.sortOrder, i);
        ASSERT_TRUE(tile.action);
        actions.insert(*tile.action);
        // Each tool is a prompt of the library under the same English title.
        const LibraryPrompt *prompt = libraryPromptForAction(*tile.action);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(tile.title, prompt->name);
        // The colour must be # followed by six upper-case hex digits, such as #4A78E0.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^#[0-9A-F]{6}$")).match(tile.color).hasMatch())
            << tile.color.toStdString();
        EXPECT_FALSE(tile.icon.isEmpty());
        EXPECT_TRUE(tile.prompt.isEmpty());
        EXPECT_TRUE(tile.isEnabled);
        EXPECT_TRUE(tile.useGradient);
        EXPECT_EQ(tile.actionCodes, std::nullopt);
        EXPECT_EQ(tile.sourceLanguage, std::nullopt);
        EXPECT_FALSE(tile.id.isNull());
        ids.insert(tile.id);
    }
    EXPECT_EQ(ids.size(), group.tiles.size() + 1) << "every tile and the group have their own id";
    EXPECT_EQ(actions.size(), group.tiles.size()) << "no tool twice";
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
    // Copying the cached ids over makes the final comparison check every other field.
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
    // The tile titles stay the English library names; only the group name is translated.
    EXPECT_EQ(titlesOf(german.first().tiles), titlesOf(defaultTileGroups().first().tiles));

    // Removing the translation brings English back, and the cached set never changed.
    EXPECT_EQ(buildDefaultTileGroups().first().name, QStringLiteral("Essentials"));
    EXPECT_EQ(defaultTileGroups().first().name, QStringLiteral("Essentials"));
}

} // namespace
