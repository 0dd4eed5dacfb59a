/*
 * Checks the JSON coding of tile groups and custom prompts: which inputs decode, which are
 * rejected, what the encoder writes for optional fields, and that records survive a round trip and
 * compare by value. Most tile tests start from kTile, a tile with every required field.
 * groupsWithTile wraps it in one group with a tail of extra fields. A decode yields the whole list
 * or nothing, so one bad field fails all of it.
 */
#include "model/RecordCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quillmere::model;

namespace {

// The tile text leaves off its closing brace, so callers can append more fields before it is
// closed.
const char *const kTile = R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","title":"Proofread","icon":"checkmark.seal",
"prompt":"","color":"#4A78E0","isEnabled":true,"sortOrder":3)";

// Appends tileTail to the tile, then closes the tile, tiles array, group and outer array; a
// non-empty tileTail must start with a comma.
QByteArray groupsWithTile(const QByteArray &tileTail)
{
    return R"([{"id":"0F3E9A26-7B3C-4C0E-9C55-7D1F2B0A9E11","name":"Essentials","icon":"star.fill","sortOrder":0,"tiles":[)" +
           QByteArray(kTile) + tileTail + "}]}]";
}

// decodes says whether the list decodes at all; the other two flags are checked only when it does.
struct TileDecodeCase {
    const char *name;
    const char *tail; // appended to a tile that has every required field
    bool decodes;
    bool useGradient;
    bool hasAction;
};

class TileDecoding : public ::testing::TestWithParam<TileDecodeCase> {};

TEST_P(TileDecoding, FollowsTheToleranceRules)
{
    const TileDecodeCase c = GetParam();
    const auto groups = decodeTileGroups(groupsWithTile(c.tail));
    // One mistyped optional field rejects the whole list, not just that field.
    ASSERT_EQ(groups.has_value(), c.decodes);
    if (!c.decodes)
        return;
    const AITile &tile = groups->first().tiles.first();
    EXPECT_EQ(tile.useGradient, c.useGradient);
    EXPECT_EQ(tile.action.has_value(), c.hasAction);
}

// A missing or null useGradient reads as true, and a null action reads as absent. A value of the
// wrong type fails the whole decode, even a single number inside actionCodes. Unknown keys are
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, TileDecoding,
    ::testing::Values(TileDecodeCase{"MissingGradientIsTrue", "", true, true, false},
                      TileDecodeCase{"NullGradientIsTrue", R"(,"useGradient":null)", true, true, false},
                      TileDecodeCase{"FalseGradientKept", R"(,"useGradient":false)", true, false, false},
                      TileDecodeCase{"NullActionIsAbsent", R"(,"action":null,"actionCodes":null)", true, true, false},
                      TileDecodeCase{"ActionKept", R"(,"action":"proofread")", true, true, true},
                      TileDecodeCase{"UnknownKeysIgnored", R"(,"future":{"x":1})", true, true, false},
                      TileDecodeCase{"MistypedGradient", R"(,"useGradient":"yes")", false, false, false},
                      TileDecodeCase{"MistypedAction", R"(,"action":7)", false, false, false},
                      TileDecodeCase{"ActionCodeNotText", R"(,"actionCodes":["a",1])", false, false, false}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(TileDecoding, EveryRequiredFieldIsRequired)
{
    // kTile with its closing brace, parsed into an object whose keys list every required field.
    const QJsonObject complete = QJsonDocument::fromJson(QByteArray(kTile) + "}").object();
    ASSERT_FALSE(complete.isEmpty());
    for (const QString &key : complete.keys()) {
        QJsonObject missing = complete;
        missing.remove(key);
        QJsonObject mistyped = complete;
        // Setting a required key to null must fail just as removing it does.
        mistyped.insert(key, QJsonValue(QJsonValue::Null));
        for (const QJsonObject &broken : {missing, mistyped}) {
            // The group around the broken tile is valid, so a failure can only come from the tile.
            const QByteArray data = "[" +
                                    QJsonDocument(QJsonObject{{QStringLiteral("id"),
                                                               QStringLiteral("0F3E9A26-7B3C-4C0E-9C55-7D1F2B0A9E11")},
                                                              {QStringLiteral("name"), QStringLiteral("g")},
                                                              {QStringLiteral("icon"), QStringLiteral("i")},
                                                              {QStringLiteral("sortOrder"), 0},
                                                              {QStringLiteral("tiles"), QJsonArray{broken}}})
                                        .toJson() +
                                    "]";
            EXPECT_FALSE(decodeTileGroups(data).has_value()) << key.toStdString();
        }
    }
}

TEST(TileDecoding, RejectsValuesThatOnlyLookRight)
{
    // 1.5 is a number but not an integer, and 1 is a number but not a bool. Each text replaces the
    // sortOrder 3 field, with mid(1) dropping the leading comma, so the rest of the tile stays
    // valid.
    for (const char *tail : {R"(,"sortOrder":1.5)", R"(,"isEnabled":1)"}) {
        QByteArray data = groupsWithTile("");
        data.replace(R"("sortOrder":3)", QByteArray(tail).mid(1));
        EXPECT_FALSE(decodeTileGroups(data).has_value()) << tail;
    }
    QByteArray braced = groupsWithTile("");
    // A UUID in braces is rejected; ids are read only in the bare form.
    braced.replace("E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}");
    EXPECT_FALSE(decodeTileGroups(braced).has_value());
    // A top-level object, a non-object element and truncated text all fail, while an empty array
    // decodes to an empty list.
    EXPECT_FALSE(decodeTileGroups("{}").has_value());
    EXPECT_FALSE(decodeTileGroups("[1]").has_value());
    EXPECT_FALSE(decodeTileGroups("[").has_value());
    EXPECT_EQ(decodeTileGroups("[]"), QList<TileGroup>());
}

TEST(TileEncoding, WritesOptionalFieldsOnlyWhenPresentAndRoundTrips)
{
    // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, so reading it back
    // exactly shows sortOrder never passes through a double.
    auto groups = decodeTileGroups(groupsWithTile(R"(,"sortOrder":9007199254740993)"));
    ASSERT_TRUE(groups.has_value());
    // Integers beyond double precision survive.
    EXPECT_EQ(groups->first().tiles.first().sortOrder, 9007199254740993LL);

    const QByteArray encoded = encodeTileGroups(*groups);
    // Absent optionals are left out rather than written as null.
    EXPECT_FALSE(encoded.contains("\"action\""));
    EXPECT_FALSE(encoded.contains("null"));
    EXPECT_TRUE(encoded.contains("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_EQ(decodeTileGroups(encoded), groups);

    AITile &tile = groups->first().tiles.first();
    tile.action = QStringLiteral("translate_de");
    // An empty actionCodes list counts as present, so it is written as [] and reads back as an
    // empty list, not as absent.
    tile.actionCodes = QStringList{};
    tile.sourceLanguage = QStringLiteral("en");
    const QByteArray withOptionals = encodeTileGroups(*groups);
    EXPECT_TRUE(withOptionals.contains(R"("actionCodes":[])"));
    EXPECT_EQ(decodeTileGroups(withOptionals), groups);
}

TEST(CustomPromptDecoding, RequiresTheAddedFlagAndToleratesMissingOptionals)
{
    const QByteArray withFlag =
        R"([{"id":"a0b1c2d3-e4f5-4a6b-8c7d-9e0f1a2b3c4d","name":"Haiku","prompt":"Make a haiku","isAddedToKeyboard":true}])";
    const auto prompts = decodeCustomPrompts(withFlag);
    ASSERT_TRUE(prompts.has_value());
    EXPECT_EQ(prompts->first().actionCodes, std::nullopt);
    // Lower-case ids are read; the tile action uses the upper-case form.
    EXPECT_EQ(prompts->first().tileAction(), QStringLiteral("custom_A0B1C2D3-E4F5-4A6B-8C7D-9E0F1A2B3C4D"));
    QByteArray withoutFlag = withFlag;
    withoutFlag.replace(R"(,"isAddedToKeyboard":true)", "");
    // The added flag is required, while the missing actionCodes above was accepted.
    EXPECT_FALSE(decodeCustomPrompts(withoutFlag).has_value());
    EXPECT_EQ(decodeCustomPrompts(encodeCustomPrompts(*prompts)), prompts);
}

TEST(RecordEquality, IsStructural)
{
    const auto groups = decodeTileGroups(groupsWithTile(R"(,"action":"proofread")"));
    ASSERT_TRUE(groups.has_value());
    const AITile a = groups->first().tiles.first();
    AITile b = a;
    EXPECT_EQ(a, b);
    b.sortOrder += 1;
    EXPECT_NE(a, b);
    AITile emptyCodes = a;
    // An empty actionCodes list is unequal to an absent one.
    emptyCodes.actionCodes = QStringList{};
    EXPECT_NE(a, emptyCodes);

    // Group equality reaches into the group's tiles.
    TileGroup other = groups->first();
    other.tiles.first().title = QStringLiteral("Other");
    EXPECT_NE(other, groups->first());
}

} // namespace

namespace {

// Each text goes into every string field of a tile and its group. It must decode back equal and
// also parse with QJsonDocument. The cases cover quotes, backslashes, control characters,
// non-ASCII text, unpaired surrogates and the null QString.
TEST(TileEncoding, AnyTextReadsBackUnchanged)
{
    const QString texts[] = {
        QStringLiteral("plain"),
        QStringLiteral("quote \" backslash \\ slash /"),
        QStringLiteral("line\nfeed\rreturn\ttab\bback\ffeed"),
        QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F),
        QStringLiteral("Grüße, 日本語, emoji \U0001F600"),
        QString(QChar(0xD800)) + QStringLiteral("lone high, lone low") + QChar(0xDC00),
        QString(),
    };
    for (const QString &text : texts) {
        AITile tile;
        tile.id = QUuid::createUuid();
        tile.title = text;
        tile.prompt = text;
        tile.action = text;
        tile.actionCodes = QStringList{text, text};
        TileGroup group;
        group.id = QUuid::createUuid();
        group.name = text;
        group.tiles = {tile};
        const QByteArray encoded = encodeTileGroups({group});
        EXPECT_EQ(decodeTileGroups(encoded), QList<TileGroup>{group}) << encoded.toStdString();
        // What we write is what any JSON reader reads.
        QJsonParseError error{};
        QJsonDocument::fromJson(encoded, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << encoded.toStdString();
    }
}

} // namespace
