/*
 * Checks fixed lookup tables against literal rows: the colour pair for each category id, the
 * custom-prompt action groups and the label, icon and colour lookups by action code, the list of
 * sixty translation languages, and the translation code format. Each parameterized row compares
 * what a function returns with the expected literal. Fallback rows show what unknown, empty or
 * near-miss input returns. Hex strings go through colorFromHex, so colours are compared as QColor
 * values and not as text.
 */
#include "actions/ActionCodes.h"
#include "actions/TranslationLanguages.h"
#include "model/CategoryPalette.h"
#include "model/CustomPromptActions.h"

#include "style/HexColor.h"

#include <QSet>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quillmere::model;
using quillmere::style::colorFromHex;

namespace {

// A category id and its expected top and bottom colours as hex text.
struct PaletteCase {
    const char16_t *id;
    const char16_t *top;
    const char16_t *bottom;
};

class CategoryPaletteRows : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(CategoryPaletteRows, GiveBothColours)
{
    const PaletteCase c = GetParam();
    const CategoryColors colors = categoryPalette(QStringView(c.id));
    EXPECT_EQ(colors.top, colorFromHex(QStringView(c.top))) << colors.top.name().toStdString();
    EXPECT_EQ(colors.bottom, colorFromHex(QStringView(c.bottom))) << colors.bottom.name().toStdString();
}

// Matching is exact, so Tone and tone with a trailing space get the default pair, which equals the
// rewrite-and-improve pair. The id format shares summarize-and-format's colours, while summarize
// has its own pair.
INSTANTIATE_TEST_SUITE_P(
    Table, CategoryPaletteRows,
    ::testing::Values(PaletteCase{u"my-selection", u"#8CE8A0", u"#44C868"},
                      PaletteCase{u"rewrite-and-improve", u"#8EB0F0", u"#4A78E0"},
                      PaletteCase{u"tone", u"#BCA0F0", u"#8860D8"},
                      PaletteCase{u"summarize-and-format", u"#80DCD8", u"#38B8B4"},
                      PaletteCase{u"format", u"#80DCD8", u"#38B8B4"}, PaletteCase{u"summarize", u"#F0D880", u"#D8B830"},
                      PaletteCase{u"command", u"#FCB880", u"#F09040"}, PaletteCase{u"work", u"#F4B094", u"#E88060"},
                      PaletteCase{u"study", u"#80E0B8", u"#38C890"}, PaletteCase{u"translate", u"#80C4F0", u"#3898D8"},
                      PaletteCase{u"translate-dual-view", u"#E89CC8", u"#D860A8"},
                      PaletteCase{u"custom-prompt", u"#9EDFF5", u"#5FC4EA"},
                      // Anything else gets the default pair.
                      PaletteCase{u"unknown", u"#8EB0F0", u"#4A78E0"}, PaletteCase{u"", u"#8EB0F0", u"#4A78E0"},
                      PaletteCase{u"Tone", u"#8EB0F0", u"#4A78E0"}, PaletteCase{u"tone ", u"#8EB0F0", u"#4A78E0"}));

// One expected group in order: its id, title, icon, colour and the number of actions it holds.
struct ActionGroupRow {
    const char *id;
    const char *title;
    const char *icon;
    const char *color;
    qsizetype actions;
};

// Row i must match group i; the action counts add up to 162 (10+1+13+5+9+4+60+60).
constexpr ActionGroupRow kActionGroups[] = {
    {"tone", "Tone", "theatermasks", "#AF52DE", 10},
    {"checks", "Checks", "checkmark.seal", "#34C759", 1},
    {"style", "Transform", "paintbrush", "#007AFF", 13},
    {"length", "Length", "ruler", "#FF9500", 5},
    {"other_styles", "Effects", "sparkles", "#5E5CE6", 9},
    {"occasion", "Occasion", "megaphone", "#FF375F", 4},
    {"translation", "Translation", "globe", "#3898D8", 60},
    {"bilingual", "Bilingual Translation", "translate", "#D860A8", 60},
};

TEST(CustomPromptActionGroups, FollowTheTableWithUniqueIdsAndCodes)
{
    const QList<CustomPromptActionGroup> &groups = customPromptActionGroups();
    // The ASSERT runs before the loop, so kActionGroups is never indexed past its end.
    ASSERT_EQ(groups.size(), std::size(kActionGroups));
    QSet<QString> ids;
    QSet<QString> codes;
    qsizetype total = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const CustomPromptActionGroup &group = groups.at(i);
        const ActionGroupRow &row = kActionGroups[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(group.id, QLatin1StringView(row.id));
        EXPECT_EQ(group.title, QLatin1StringView(row.title));
        EXPECT_EQ(group.icon, QLatin1StringView(row.icon));
        EXPECT_EQ(group.color, QLatin1StringView(row.color));
        EXPECT_EQ(group.actions.size(), row.actions);
        for (const CustomPromptAction &action : group.actions) {
            ids.insert(action.id);
            codes.insert(action.actionCode);
        }
        total += group.actions.size();
    }
    // A set is as large as the total only when no id, and then no code, repeats across all groups.
    EXPECT_EQ(ids.size(), total);
    EXPECT_EQ(codes.size(), total) << "no code may be shadowed by a later group in the lookups";

    // A CustomPromptAction holds an id, a title and an action code. The translation entry uses one
    // text for both id and code; the bilingual one does not (bilingual_de against
    // translate_de_dual).
    const CustomPromptAction german{QStringLiteral("translate_de"), QStringLiteral("Translate to German"),
                                    QStringLiteral("translate_de")};
    const CustomPromptAction bilingualGerman{QStringLiteral("bilingual_de"), QStringLiteral("Bilingual German"),
                                             QStringLiteral("translate_de_dual")};
    // German sits at position 7 in both language groups, the same place translate_de holds in the
    // library catalogue.
    EXPECT_EQ(groups.at(6).actions.at(7), german);
    EXPECT_EQ(groups.at(7).actions.at(7), bilingualGerman);
    // The single Checks action has the id check_grammar but the code proofread, so the lookups go
    // by code.
    EXPECT_EQ(groups.at(1).actions.first(),
              (CustomPromptAction{QStringLiteral("check_grammar"), QStringLiteral("Proofread"),
                                  QStringLiteral("proofread")}));
}

// An action code with its expected label, icon and colour.
struct LookupCase {
    const char *code;
    const char *label;
    const char *icon;
    const char *color;
};

class ActionCodeLookups : public ::testing::TestWithParam<LookupCase> {};

// Example: concise lies in the Length group, so it gets that group's ruler icon and #FF9500, with
// Shorten as its label.
TEST_P(ActionCodeLookups, AnswerFromTheGroupHoldingTheCode)
{
    const LookupCase c = GetParam();
    const QString code = QString::fromLatin1(c.code);
    EXPECT_EQ(labelForActionCode(code), QString::fromLatin1(c.label));
    EXPECT_EQ(iconForActionCode(code), QString::fromLatin1(c.icon));
    EXPECT_EQ(colorForActionCode(code), QString::fromLatin1(c.color));
}

// Unknown codes return themselves as the label, with circle and #8E8E93. That covers an id that is
// not a code (len_shorten) and a case change (Concise). The name lambda calls the empty code
// "empty", since a test name cannot be blank.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionCodeLookups,
    ::testing::Values(LookupCase{"concise", "Shorten", "ruler", "#FF9500"},
                      LookupCase{"proofread", "Proofread", "checkmark.seal", "#34C759"},
                      LookupCase{"more_casual", "Casual", "theatermasks", "#AF52DE"},
                      LookupCase{"emojify", "Emojify", "sparkles", "#5E5CE6"},
                      LookupCase{"post_x", "Optimize for X post", "megaphone", "#FF375F"},
                      LookupCase{"translate_zh_hans", "Translate to Chinese (Simplified)", "globe", "#3898D8"},
                      LookupCase{"translate_de_dual", "Bilingual German", "translate", "#D860A8"},
                      // Unknown codes, including ids that are not codes and near misses.
                      LookupCase{"no_such_code", "no_such_code", "circle", "#8E8E93"},
                      LookupCase{"len_shorten", "len_shorten", "circle", "#8E8E93"},
                      LookupCase{"Concise", "Concise", "circle", "#8E8E93"}, LookupCase{"", "", "circle", "#8E8E93"}),
    [](const auto &param) { return param.param.code[0] ? std::string(param.param.code) : std::string("empty"); });

// Sixty languages with distinct codes, from am to Chinese (Traditional); index 12 pins one entry
// in the middle of the order.
TEST(TranslationLanguages, ListSixtyDistinctCodesInOrder)
{
    const QList<quillmere::actions::TranslationLanguage> &languages = quillmere::actions::translationLanguages();
    ASSERT_EQ(languages.size(), 60);
    QSet<QString> codes;
    for (const quillmere::actions::TranslationLanguage &language : languages)
        codes.insert(language.code);
    EXPECT_EQ(codes.size(), 60);
    EXPECT_EQ(languages.first().code, QStringLiteral("am"));
    EXPECT_EQ(languages.at(12).name, QStringLiteral("Persian (Farsi)"));
    EXPECT_EQ(languages.last().name, QStringLiteral("Chinese (Traditional)"));
}

TEST(TranslationLanguages, NameOnlyTheListedCodes)
{
    // languageName answers only a code listed exactly. Upper case (DE), a prefix of a listed code
    // (zh), a built suffix (de_dual) and empty text all give nullopt.
    const std::pair<const char16_t *, std::optional<QString>> cases[] = {
        {u"de", QStringLiteral("German")},
        {u"tl", QStringLiteral("Filipino (Tagalog)")},
        {u"zh_hans", QStringLiteral("Chinese (Simplified)")},
        {u"zh_hant", QStringLiteral("Chinese (Traditional)")},
        {u"DE", std::nullopt},
        {u"zh", std::nullopt},
        {u"de_dual", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto &[code, name] : cases)
        EXPECT_EQ(quillmere::actions::languageName(QStringView(code)), name)
            << QStringView(code).toString().toStdString();
}

TEST(TranslationCodes, ReadBackWhatTheyAreBuiltFrom)
{
    using quillmere::actions::parseTranslationCode;
    using quillmere::actions::translationCode;
    // A code is translate_ plus the language code, plus _dual when bilingual; a language code with
    // an underscore, such as zh_hans, stays whole.
    EXPECT_EQ(translationCode(u"de", false), QStringLiteral("translate_de"));
    EXPECT_EQ(translationCode(u"zh_hans", true), QStringLiteral("translate_zh_hans_dual"));
    // Round trip for both flags: translate_pt and translate_pt_dual parse back to pt and the flag
    // they were built with.
    for (const bool bilingual : {false, true}) {
        const QString code = translationCode(u"pt", bilingual);
        const auto parsed = parseTranslationCode(code);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->languageCode, u"pt");
        EXPECT_EQ(parsed->bilingual, bilingual);
    }
    // A code with no language part, or without the translate_ prefix, parses to nothing.
    for (const char16_t *other : {u"command", u"custom_prompt", u"translate", u"len_shorten", u""})
        EXPECT_FALSE(parseTranslationCode(other)) << QStringView(other).toString().toStdString();
}

} // namespace
