// Every action code the client can send must be one the server knows and can instruct a model for.

#include "actions/TranslationLanguages.h"
#include "model/CustomPromptActions.h"
#include "model/DefaultTiles.h"
#include "model/LibraryCatalogue.h"
#include "rewrite/ActionCatalogue.h"
#include "support/QtPrinters.h"

#include <QSet>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using server::ActionKind;

// Gathers every action code the client can send: the optional action of each library prompt, each
// custom prompt action, the optional action of each default tile, plus "custom_prompt". Duplicates
// are kept, so a shared code is simply checked more than once.
QStringList codesTheClientSends()
{
    QStringList codes;
    for (const model::LibraryCategory &category : model::libraryCategories()) {
        for (const model::LibraryPrompt &prompt : category.prompts) {
            if (prompt.action)
                codes.append(*prompt.action);
        }
    }
    for (const model::CustomPromptActionGroup &group : model::customPromptActionGroups()) {
        for (const model::CustomPromptAction &action : group.actions)
            codes.append(action.actionCode);
    }
    for (const model::TileGroup &group : model::defaultTileGroups()) {
        for (const model::AITile &tile : group.tiles) {
            if (tile.action)
                codes.append(*tile.action);
        }
    }
    codes.append(u"custom_prompt"_s);
    return codes;
}

TEST(CatalogueCoverage, TheServerKnowsEveryActionCodeOfTheClient)
{
    QStringList unknown;
    // Unknown codes are collected rather than failing at once, so one run lists them all.
    for (const QString &code : codesTheClientSends()) {
        const std::optional<server::ActionInfo> info = server::describeAction(code);
        if (!info) {
            unknown.append(code);
            continue;
        }
        // These two kinds must have an empty instruction, and every other kind must have a
        // non-empty one.
        const bool needsInstruction =
            info->kind != ActionKind::freeInstruction && info->kind != ActionKind::customPrompt;
        EXPECT_EQ(!info->instruction.isEmpty(), needsInstruction) << code.toStdString();
    }
    EXPECT_TRUE(unknown.isEmpty()) << "unknown to the server: " << unknown.join(u", "_s).toStdString();
}

TEST(CatalogueCoverage, TranslationCodesNameTheirLanguage)
{
    for (const actions::TranslationLanguage &language : actions::translationLanguages()) {
        // Each listed language needs both forms, "translate_<code>" and "translate_<code>_dual",
        // both naming the same language.
        const auto single = server::describeAction(QString(u"translate_"_s + language.code));
        const auto dual = server::describeAction(QString(u"translate_"_s + language.code + u"_dual"_s));
        ASSERT_TRUE(single && dual) << language.code.toStdString();
        EXPECT_EQ(single->kind, ActionKind::translation);
        EXPECT_EQ(dual->kind, ActionKind::bilingualTranslation);
        for (const server::ActionInfo &info : {*single, *dual}) {
            EXPECT_EQ(info.languageName, language.name);
            // The instruction must name the language in full, by the same name the client lists.
            EXPECT_TRUE(info.instruction.contains(language.name)) << info.instruction.toStdString();
        }
    }
}

TEST(CatalogueCoverage, CodesOutsideTheCatalogueAreUnknown)
{
    // Near misses: empty, wrong case, no language, an unknown language, a doubled suffix, an empty
    // language before the suffix, and a custom action id, which is not accepted as a code.
    for (const QString &code : {u""_s, u"Proofread"_s, u"translate_"_s, u"translate_xx"_s, u"translate_de_dual_dual"_s,
                                u"translate__dual"_s, u"custom_3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s})
        EXPECT_FALSE(server::describeAction(code)) << code.toStdString();
}

} // namespace
} // namespace quillmere::testing
