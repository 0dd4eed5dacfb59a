/*
 * Builds the prompt editor's catalogue of ready-made instructions once per process and answers
 * label, icon and colour lookups by action code. The fixed groups and actions come from two tables
 * joined by index. A translation group and a bilingual group then get one action per language. A
 * second cached hash, built from that catalogue on first use, maps each action code to its label
 * and to its group's icon and colour.
 */
#include "CustomPromptActions.h"

#include "actions/ActionCodes.h"
#include "actions/TranslationLanguages.h"

#include <QHash>

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

namespace {

struct GroupRow {
    const char *id;
    const char *title;
    const char *icon;
    const char *color;
};

struct ActionRow {
    // Index into kFixedGroups, so reordering that table moves actions into another group.
    int group;
    const char *id;
    const char *label;
    const char *actionCode;
};

// Order matters: position 0 is tone, 1 checks and so on, as ActionRow::group refers to them.
constexpr GroupRow kFixedGroups[] = {
    {"tone", "Tone", "theatermasks", "#AF52DE"},        {"checks", "Checks", "checkmark.seal", "#34C759"},
    {"style", "Transform", "paintbrush", "#007AFF"},    {"length", "Length", "ruler", "#FF9500"},
    {"other_styles", "Effects", "sparkles", "#5E5CE6"}, {"occasion", "Occasion", "megaphone", "#FF375F"},
};

// id names the entry in the editor, while actionCode is what the lookups and the backend use; they
// can differ, as tone_casual sends more_casual.
constexpr ActionRow kFixedActions[] = {
    {0, "tone_professional", "Professional", "professional"},
    {0, "tone_friendly", "Friendly", "friendly"},
    {0, "tone_casual", "Casual", "more_casual"},
    {0, "tone_funny", "Funny", "tone_funny"},
    {0, "tone_sarcastic", "Sarcastic", "tone_sarcastic"},
    {0, "tone_relaxed", "Relaxed", "tone_relaxed"},
    {0, "tone_excited", "Excited", "tone_excited"},
    {0, "tone_antique", "Antique", "tone_antique"},
    {0, "tone_drunk", "Drunk", "tone_drunk"},
    {0, "tone_romantic", "Romantic", "tone_romantic"},

    {1, "check_grammar", "Proofread", "proofread"},

    {2, "style_summarize", "Summarize", "summarize"},
    {2, "style_child", "Simplify as for a child", "simplify_child"},
    {2, "style_poem", "Make it a poem", "make_poem"},
    {2, "style_bullets", "Bullet Points", "bullet_points"},
    {2, "style_joke", "Make it a joke", "make_joke"},
    {2, "style_rephrase", "Paraphrase", "paraphrase"},
    {2, "style_reply", "Reply Suggestion", "reply_suggestion"},
    {2, "style_continue", "Continue", "continue_writing"},
    {2, "style_letter", "Make it a letter", "make_letter"},
    {2, "style_ad", "Make it an ad", "make_ad"},
    {2, "style_toast", "Make it a toast", "make_toast"},
    {2, "style_rap", "Make it a rap", "make_rap"},
    {2, "style_legal", "Make it a legal text", "legal_text"},

    {3, "len_extend", "Expand", "expand"},
    {3, "len_shorten", "Shorten", "concise"},
    {3, "len_oneliner", "Make it a one liner", "one_liner"},
    {3, "len_under_100", "Make it less 100 words", "under_100_words"},
    {3, "len_under_1000", "Make it less 1000 words", "under_1000_words"},

    {4, "other_long_sentences", "Use long sentences only", "long_sentences"},
    {4, "other_short_sentences", "Use short sentences only", "short_sentences"},
    {4, "other_single_words", "Use single words only", "single_words_only"},
    {4, "style_single_words", "Make it a text from single words", "single_word_text"},
    {4, "other_hashtags", "Convert to Hashtags", "to_hashtags"},
    {4, "other_emojis", "Convert to Emojis", "to_emojis"},
    {4, "add_emojis", "Emojify", "emojify"},
    {4, "add_random_words", "Add random words", "add_random_words"},
    {4, "add_filler_words", "Add filler words", "add_filler_words"},

    {5, "occ_instagram", "Optimize for Insta post", "post_instagram"},
    {5, "occ_linkedin", "Optimize for LinkedIn post", "post_linkedin"},
    {5, "occ_x", "Optimize for X post", "post_x"},
    {5, "occ_tiktok", "Optimize for TikTok", "post_tiktok"},
};

QList<CustomPromptActionGroup> buildGroups()
{
    QList<CustomPromptActionGroup> groups;
    // The groups start with empty action lists that the next loop fills.
    for (const GroupRow &row : kFixedGroups) {
        groups.append({QString::fromLatin1(row.id),
                       QString::fromLatin1(row.title),
                       QString::fromLatin1(row.icon),
                       QString::fromLatin1(row.color),
                       {}});
    }
    for (const ActionRow &row : kFixedActions) {
        // Actions are appended in table order, so each group keeps the order in which its rows are
        // written below.
        groups[row.group].actions.append(
            {QString::fromLatin1(row.id), QString::fromLatin1(row.label), QString::fromLatin1(row.actionCode)});
    }
    CustomPromptActionGroup translation{u"translation"_s, u"Translation"_s, u"globe"_s, u"#3898D8"_s, {}};
    CustomPromptActionGroup bilingual{u"bilingual"_s, u"Bilingual Translation"_s, u"translate"_s, u"#D860A8"_s, {}};
    // For a language with code "de" and name "German" this adds "translate_de" / "Translate to
    // German" and "bilingual_de" / "Bilingual German"; the action codes differ only by the flag
    // passed to translationCode.
    for (const actions::TranslationLanguage &language : actions::translationLanguages()) {
        translation.actions.append({"translate_"_L1 + language.code, "Translate to "_L1 + language.name,
                                    actions::translationCode(language.code, false)});
        bilingual.actions.append({"bilingual_"_L1 + language.code, "Bilingual "_L1 + language.name,
                                  actions::translationCode(language.code, true)});
    }
    // The two language groups always follow the six fixed ones.
    groups.append(translation);
    groups.append(bilingual);
    return groups;
}

struct ActionLookup {
    QString label;
    QString icon;
    QString color;
};

// Later entries with the same code replace earlier ones.
const QHash<QString, ActionLookup> &lookupByCode()
{
    // Built on the first call from customPromptActionGroups(), whose own cache it reads; a
    // function-local static is initialised once, even when first reached from several threads.
    static const QHash<QString, ActionLookup> lookup = [] {
        QHash<QString, ActionLookup> map;
        for (const CustomPromptActionGroup &group : customPromptActionGroups()) {
            for (const CustomPromptAction &action : group.actions)
                map.insert(action.actionCode, {action.label, group.icon, group.color});
        }
        return map;
    }();
    return lookup;
}

} // namespace

const QList<CustomPromptActionGroup> &customPromptActionGroups()
{
    // Built on first use and kept for the process; callers receive a reference, not a copy.
    static const QList<CustomPromptActionGroup> groups = buildGroups();
    return groups;
}

QString labelForActionCode(const QString &code)
{
    const auto it = lookupByCode().constFind(code);
    // A miss returns the code itself, so an unknown code is shown unchanged.
    return it == lookupByCode().constEnd() ? code : it->label;
}

QString iconForActionCode(const QString &code)
{
    const auto it = lookupByCode().constFind(code);
    // Icon and colour come from the group, not from the action, so every code in a group shares
    // them.
    return it == lookupByCode().constEnd() ? u"circle"_s : it->icon;
}

QString colorForActionCode(const QString &code)
{
    const auto it = lookupByCode().constFind(code);
    return it == lookupByCode().constEnd() ? u"#8E8E93"_s : it->color;
}

} // namespace quillmere::model
