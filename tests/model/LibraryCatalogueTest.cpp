/*
 * Checks the built-in prompt library against literal tables: the shape of each category, selected
 * prompts by position, the language its texts are built in, and how a tile's display title is
 * chosen. The catalogue from libraryCategories() is built once and keeps English.
 * buildLibraryCategories() builds a fresh list under whatever translation is installed, and the
 * German fixture switches that for one scope. The parameterized suites name each test after the
 * row's action or case name, so those strings must be unique and valid as test-name suffixes.
 */
#include "GermanTranslation.h"
#include "ModelSamples.h"

#include "model/LibraryCatalogue.h"

#include <QSet>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quillmere::model;
using quillmere::testing::GermanTranslation;
using quillmere::testing::makeTile;

namespace {

// One expected category in catalogue order; prompts is the number of prompts it must hold.
struct CategoryRow {
    const char *id;
    const char *name;
    const char *icon;
    qsizetype prompts;
};

// Row i must match category i, so the order matters; the prompt counts add up to 170
// (1+7+10+14+7+11+60+60).
constexpr CategoryRow kCategories[] = {
    {"command", "Ask AI", "lasso.badge.sparkles", 1},
    {"rewrite-and-improve", "Rewrite & Improve", "pencil.and.outline", 7},
    {"tone", "Tone", "theatermasks", 10},
    {"summarize-and-format", "Summarize & Format", "doc.richtext", 14},
    {"work", "Work & Productivity", "briefcase.fill", 7},
    {"study", "Study & Learning", "graduationcap.fill", 11},
    {"translate", "Translate", "globe", 60},
    {"translate-dual-view", "Bilingual Translate", "translate", 60},
};

// Walks every prompt of every category and returns the first whose action equals the code, or null
// when none does. The pointer points into the list passed in, so that list must outlive any use of
// the result.
const LibraryPrompt *findByAction(const QList<LibraryCategory> &categories, const QString &action)
{
    for (const LibraryCategory &category : categories) {
        for (const LibraryPrompt &prompt : category.prompts) {
            if (prompt.action == action)
                return &prompt;
        }
    }
    return nullptr;
}

TEST(LibraryCatalogue, HasEightCategoriesOf170PromptsThatAllNameAnAction)
{
    const QList<LibraryCategory> &categories = libraryCategories();
    // The ASSERT stops the test before the loop if the counts differ, so kCategories is never
    // indexed past its end.
    ASSERT_EQ(categories.size(), std::size(kCategories));
    qsizetype total = 0;
    QSet<QString> actions;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const LibraryCategory &category = categories.at(i);
        const CategoryRow &row = kCategories[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(category.id, QLatin1StringView(row.id));
        EXPECT_EQ(category.name, QString::fromUtf8(row.name));
        EXPECT_EQ(category.icon, QLatin1StringView(row.icon));
        EXPECT_EQ(category.prompts.size(), row.prompts);
        total += category.prompts.size();
        for (const LibraryPrompt &prompt : category.prompts) {
            // Library prompts carry an action code and no prompt text; the ASSERT keeps the
            // dereference below from reaching an empty optional.
            ASSERT_TRUE(prompt.action.has_value()) << prompt.name.toStdString();
            EXPECT_FALSE(prompt.action->isEmpty());
            EXPECT_TRUE(prompt.prompt.isEmpty()) << prompt.name.toStdString();
            EXPECT_EQ(prompt.categoryName, category.name);
            actions.insert(*prompt.action);
        }
    }
    EXPECT_EQ(total, 170);
    // Distinct codes: a tile's title and the update migration resolve each code to one prompt.
    EXPECT_EQ(actions.size(), total);
    // The same address on a second call shows the catalogue is built once and handed out by
    // reference.
    EXPECT_EQ(&categories, &libraryCategories());
}

// Locates one prompt by category index and position within it; an empty subcategory means the
// prompt has none.
struct PromptRow {
    int category;
    int index;
    const char *name;
    const char *icon;
    const char *subcategory;
    const char *action;
};

class LibraryPromptRows : public ::testing::TestWithParam<PromptRow> {};

TEST_P(LibraryPromptRows, SitWhereTheTablesPutThem)
{
    const PromptRow row = GetParam();
    const QList<LibraryPrompt> &prompts = libraryCategories().at(row.category).prompts;
    // Guards the at() below, so a shorter list fails the test instead of reading out of range.
    ASSERT_LT(row.index, prompts.size());
    const LibraryPrompt &prompt = prompts.at(row.index);
    EXPECT_EQ(prompt.name, QString::fromUtf8(row.name));
    EXPECT_EQ(prompt.icon, QLatin1StringView(row.icon));
    EXPECT_EQ(prompt.subcategory, QString::fromUtf8(row.subcategory));
    // The QString is compared against the prompt's optional action, so an absent action fails the
    // check.
    EXPECT_EQ(prompt.action, QString::fromLatin1(row.action));
}

// The first and last row of every block, and the translation rows the views single out.
INSTANTIATE_TEST_SUITE_P(
    Table, LibraryPromptRows,
    ::testing::Values(PromptRow{0, 0, "Ask AI", "lasso.badge.sparkles", "AI Assistant", "command"},
                      PromptRow{1, 0, "Proofread", "checkmark.seal", "Rewrite & Improve", "proofread"},
                      PromptRow{1, 6, "Emojify", "wand.and.stars", "Rewrite & Improve", "emojify"},
                      PromptRow{2, 0, "Professional", "briefcase", "Tone Change", "professional"},
                      PromptRow{2, 9, "Soften", "cloud", "Tone Change", "softer"},
                      PromptRow{3, 0, "Summarize", "text.alignleft", "Summaries", "summarize"},
                      PromptRow{3, 4, "Action Items", "checklist", "Summaries", "action_items"},
                      PromptRow{3, 5, "Email", "envelope.open", "Formats", "structured_email"},
                      PromptRow{3, 13, "Shopping List", "cart", "Formats", "shopping_list"},
                      PromptRow{4, 0, "Professional Reply", "envelope.badge", "Replies & Office", "professional_reply"},
                      PromptRow{4, 6, "Negotiate Politely", "arrow.left.arrow.right", "Replies & Office",
                                "negotiate_politely"},
                      PromptRow{5, 0, "Explain Simply", "lightbulb", "Learning Tools", "explain_simply"},
                      PromptRow{5, 10, "Exam Review", "doc.text.magnifyingglass", "Learning Tools", "exam_review"},
                      PromptRow{6, 0, "Translate to Amharic", "globe", "", "translate_am"},
                      PromptRow{6, 7, "Translate to German", "globe", "", "translate_de"},
                      PromptRow{6, 58, "Translate to Chinese (Simplified)", "globe", "", "translate_zh_hans"},
                      PromptRow{7, 7, "Bilingual German", "translate", "", "translate_de_dual"},
                      PromptRow{7, 59, "Bilingual Chinese (Traditional)", "translate", "", "translate_zh_hant_dual"}),
    [](const auto &param) { return std::string(param.param.action); });

TEST(LibraryCatalogue, BuildsItsTextsFromTheTranslationOfTheMoment)
{
    QList<LibraryCategory> german;
    {
        // The fixture lives only inside this block, so German is removed before the checks run;
        // the list built here keeps its German texts.
        const GermanTranslation translation;
        ASSERT_TRUE(translation.installed());
        german = buildLibraryCategories();
    }
    // Index 6 is the translate category in the table above.
    EXPECT_EQ(german.at(6).name, QStringLiteral("Übersetzen"));
    const LibraryPrompt *toGerman = findByAction(german, QStringLiteral("translate_de"));
    ASSERT_NE(toGerman, nullptr);
    EXPECT_EQ(toGerman->name, QStringLiteral("Ins Deutsche übersetzen"));
    EXPECT_EQ(toGerman->categoryName, QStringLiteral("Übersetzen"));
    EXPECT_EQ(toGerman->icon, QStringLiteral("globe"));

    const LibraryPrompt *proofread = findByAction(german, QStringLiteral("proofread"));
    ASSERT_NE(proofread, nullptr);
    EXPECT_EQ(proofread->name, QStringLiteral("Korrekturlesen"));
    EXPECT_EQ(proofread->subcategory, QStringLiteral("Umschreiben & Verbessern"));
    EXPECT_EQ(proofread->categoryName, QStringLiteral("Umschreiben & Verbessern"));
    EXPECT_EQ(findByAction(german, QStringLiteral("translate_fr_dual"))->name,
              QStringLiteral("Zweisprachig Französisch"));

    // The process-wide catalogue keeps the language it was built in.
    EXPECT_EQ(libraryCategories().at(6).name, QStringLiteral("Translate"));
}

// One display-title case: the tile's title and optional action, then the expected title under
// English and under German.
struct DisplayTitleCase {
    const char *name;
    std::optional<const char *> action;
    const char *title;
    const char *english;
    const char *german;
};

class DisplayTitle : public ::testing::TestWithParam<DisplayTitleCase> {};

TEST_P(DisplayTitle, PrefersTheLibraryNameOverTheTranslatedTitle)
{
    const DisplayTitleCase c = GetParam();
    const std::optional<QString> action =
        c.action ? std::optional<QString>(QString::fromUtf8(*c.action)) : std::optional<QString>();
    const AITile tile = makeTile(QString::fromUtf8(c.title), action);
    // The English check runs before the fixture exists, then the same tile is checked again while
    // German is installed.
    EXPECT_EQ(displayTitle(tile), QString::fromUtf8(c.english));
    const GermanTranslation translation;
    ASSERT_TRUE(translation.installed());
    // Example: a tile titled Deutsch with action translate_de shows Translate to German in both
    // languages, because the library name wins and that catalogue was built in English. A title
    // with no library match, such as Proofread with no action, becomes Korrekturlesen.
    EXPECT_EQ(displayTitle(tile), QString::fromUtf8(c.german));
}

// A custom_ code made from a fresh upper-case UUID, so no library prompt has it. It lives at
// namespace scope so the c_str() pointers stored in the cases below stay valid.
const std::string kCustomAction =
    "custom_" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();

// Library names come from the catalogue built at first use (English in this process);
// everything else is the tile's own title through the translation of the moment.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayTitle,
    ::testing::Values(
        DisplayTitleCase{"LibraryAction", "concise", "Shorten", "Shorten", "Shorten"},
        DisplayTitleCase{"LibraryNameWinsOverOwnTitle", "translate_de", "Deutsch", "Translate to German",
                         "Translate to German"},
        DisplayTitleCase{"CustomPromptShowsOwnTitle", kCustomAction.c_str(), "My haiku", "My haiku", "My haiku"},
        DisplayTitleCase{"CustomPromptTitleIsTranslated", kCustomAction.c_str(), "Summarize", "Summarize",
                         "Zusammenfassen"},
        DisplayTitleCase{"NoActionTitleIsTranslated", std::nullopt, "Proofread", "Proofread", "Korrekturlesen"},
        DisplayTitleCase{"UnknownActionTitleIsTranslated", "retired_action", "Essentials", "Essentials", "Grundlagen"},
        DisplayTitleCase{"EmptyActionIsNoMatch", "", "Casual", "Casual", "Locker"}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
