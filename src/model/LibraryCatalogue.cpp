/*
 * Builds the built-in prompt library from static tables and serves it as a cached list plus an
 * index by action code. The six fixed categories come from kFixedCategories and are filled by
 * kRows through each row's category index. Two translation categories follow, with one prompt per
 * language from actions::translationLanguages(). Each is titled from kTranslationTitles when its
 * code has an entry. Strings are only marked with QT_TRANSLATE_NOOP and get translated when a
 * build runs. So the cached catalogue, and the index built over it, keep the language installed at
 * first use. displayTitle() checks a tile's action against that index before falling back to the
 * tile's own title.
 */
#include "LibraryCatalogue.h"

#include "actions/ActionCodes.h"
#include "actions/TranslationLanguages.h"
#include "text/Translation.h"

#include <QHash>

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

namespace {

// One fixed category. Its position in kFixedCategories is the index that Row::category refers to.
struct Category {
    // Stable id, copied into LibraryCategory::id as Latin-1.
    const char *id;
    // English name, marked for extraction; it is translated when buildFixedCategories runs.
    const char *name;
    // Icon name, passed through as Latin-1.
    const char *icon;
};

// One row per prompt; rows of a category and of a block are contiguous and in display order.
struct Row {
    // Must lie in 0..5, the positions of kFixedCategories, because buildFixedCategories subscripts
    // its list with it.
    int category;
    // English subcategory label, translated at build time. Consecutive rows with the same label
    // form one block.
    const char *subcategory;
    // English prompt name; the translation lookup uses it as its key.
    const char *name;
    // Icon name, stored on the prompt unchanged.
    const char *icon;
    // Action code. It becomes the prompt's action and is the key for promptsByAction and for
    // MySelection's matching.
    const char *action;
};

// Order matters: entries 0 to 5 are the indices that kRows uses, and they give the order in which
// the categories are listed.
constexpr Category kFixedCategories[] = {
    {"command", QT_TRANSLATE_NOOP("Quillmere", "Ask AI"), "lasso.badge.sparkles"},
    {"rewrite-and-improve", QT_TRANSLATE_NOOP("Quillmere", "Rewrite & Improve"), "pencil.and.outline"},
    {"tone", QT_TRANSLATE_NOOP("Quillmere", "Tone"), "theatermasks"},
    {"summarize-and-format", QT_TRANSLATE_NOOP("Quillmere", "Summarize & Format"), "doc.richtext"},
    {"work", QT_TRANSLATE_NOOP("Quillmere", "Work & Productivity"), "briefcase.fill"},
    {"study", QT_TRANSLATE_NOOP("Quillmere", "Study & Learning"), "graduationcap.fill"},
};

// 50 rows, split 1, 7, 10, 14, 7 and 11 over categories 0 to 5. Each row becomes one prompt with
// an empty prompt text, appended to its category in table order, so table order is display order.
constexpr Row kRows[] = {
    {0, QT_TRANSLATE_NOOP("Quillmere", "AI Assistant"), QT_TRANSLATE_NOOP("Quillmere", "Ask AI"),
     "lasso.badge.sparkles", "command"},

    {1, QT_TRANSLATE_NOOP("Quillmere", "Rewrite & Improve"), QT_TRANSLATE_NOOP("Quillmere", "Proofread"),
     "checkmark.seal", "proofread"},
    {1, QT_TRANSLATE_NOOP("Quillmere", "Rewrite & Improve"), QT_TRANSLATE_NOOP("Quillmere", "Paraphrase"),
     "rectangle.2.swap", "paraphrase"},
    {1, QT_TRANSLATE_NOOP("Quillmere", "Rewrite & Improve"), QT_TRANSLATE_NOOP("Quillmere", "Shorten"),
     "arrow.down.right.and.arrow.up.left", "concise"},
    {1, QT_TRANSLATE_NOOP("Quillmere", "Rewrite & Improve"), QT_TRANSLATE_NOOP("Quillmere", "Simplify"),
     "line.3.horizontal.decrease", "simplify"},
    {1, QT_TRANSLATE_NOOP("Quillmere", "Rewrite & Improve"), QT_TRANSLATE_NOOP("Quillmere", "Expand"),
     "arrow.up.left.and.arrow.down.right", "expand"},
    {1, QT_TRANSLATE_NOOP("Quillmere", "Rewrite & Improve"), QT_TRANSLATE_NOOP("Quillmere", "Continue Writing"),
     "text.append", "continue_writing"},
    {1, QT_TRANSLATE_NOOP("Quillmere", "Rewrite & Improve"), QT_TRANSLATE_NOOP("Quillmere", "Emojify"),
     "wand.and.stars", "emojify"},

    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Professional"), "briefcase",
     "professional"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Friendly"), "face.smiling",
     "friendly"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Polite"), "hand.wave", "polite"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Formal"), "textformat",
     "more_formal"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Casual"), "cup.and.saucer",
     "more_casual"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Confident"), "bolt",
     "confident"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Direct"), "arrow.right",
     "direct"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Persuasive"), "megaphone",
     "persuasive"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Empathetic"), "heart",
     "empathetic"},
    {2, QT_TRANSLATE_NOOP("Quillmere", "Tone Change"), QT_TRANSLATE_NOOP("Quillmere", "Soften"), "cloud", "softer"},

    {3, QT_TRANSLATE_NOOP("Quillmere", "Summaries"), QT_TRANSLATE_NOOP("Quillmere", "Summarize"), "text.alignleft",
     "summarize"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Summaries"), QT_TRANSLATE_NOOP("Quillmere", "Brief Summary"),
     "text.badge.minus", "short_summary"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Summaries"), QT_TRANSLATE_NOOP("Quillmere", "Executive Summary"), "doc.text",
     "executive_summary"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Summaries"), QT_TRANSLATE_NOOP("Quillmere", "Meeting Recap"), "calendar",
     "meeting_recap"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Summaries"), QT_TRANSLATE_NOOP("Quillmere", "Action Items"), "checklist",
     "action_items"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Email"), "envelope.open",
     "structured_email"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Reply Suggestion"),
     "arrowshape.turn.up.left", "reply_suggestion"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Text Message"), "message",
     "text_message"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Work Message"),
     "bubble.left.and.text.bubble.right", "work_message"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Bullet Points"), "list.bullet",
     "bullet_points"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Checklist"), "checklist",
     "checklist"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Numbered Steps"), "list.number",
     "numbered_steps"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Notes"), "note.text",
     "notes_format"},
    {3, QT_TRANSLATE_NOOP("Quillmere", "Formats"), QT_TRANSLATE_NOOP("Quillmere", "Shopping List"), "cart",
     "shopping_list"},

    {4, QT_TRANSLATE_NOOP("Quillmere", "Replies & Office"), QT_TRANSLATE_NOOP("Quillmere", "Professional Reply"),
     "envelope.badge", "professional_reply"},
    {4, QT_TRANSLATE_NOOP("Quillmere", "Replies & Office"), QT_TRANSLATE_NOOP("Quillmere", "Status Update"),
     "chart.bar", "status_update"},
    {4, QT_TRANSLATE_NOOP("Quillmere", "Replies & Office"), QT_TRANSLATE_NOOP("Quillmere", "Progress Update"),
     "chart.line.uptrend.xyaxis", "progress_update"},
    {4, QT_TRANSLATE_NOOP("Quillmere", "Replies & Office"), QT_TRANSLATE_NOOP("Quillmere", "Meeting Request"),
     "calendar.badge.plus", "meeting_request"},
    {4, QT_TRANSLATE_NOOP("Quillmere", "Replies & Office"), QT_TRANSLATE_NOOP("Quillmere", "Feedback Request"),
     "text.bubble", "feedback_request"},
    {4, QT_TRANSLATE_NOOP("Quillmere", "Replies & Office"), QT_TRANSLATE_NOOP("Quillmere", "Decline Politely"),
     "hand.raised", "decline_politely"},
    {4, QT_TRANSLATE_NOOP("Quillmere", "Replies & Office"), QT_TRANSLATE_NOOP("Quillmere", "Negotiate Politely"),
     "arrow.left.arrow.right", "negotiate_politely"},

    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Explain Simply"), "lightbulb",
     "explain_simply"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Step by Step"), "list.number",
     "step_by_step"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Study Notes"), "note.text",
     "study_notes"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Flashcards"),
     "rectangle.stack", "flashcards"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Practice Quiz"),
     "questionmark.app", "practice_quiz"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Key Concepts"), "key",
     "key_concepts"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Main Takeaways"),
     "star.bubble", "main_takeaways"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Memorize Faster"),
     "brain.head.profile", "memorize_faster"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Learning Outline"),
     "list.bullet.indent", "outline_for_learning"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Compare Concepts"),
     "arrow.left.arrow.right.circle", "compare_concepts"},
    {5, QT_TRANSLATE_NOOP("Quillmere", "Learning Tools"), QT_TRANSLATE_NOOP("Quillmere", "Exam Review"),
     "doc.text.magnifyingglass", "exam_review"},
};

// The translation prompts' titles, each spelled out: translators need the whole phrase, since
// "Translate to German" is not "Translate to" and a language name in every language.
struct TranslationTitles {
    // Language code, compared exactly and case-sensitively with the codes from
    // actions::translationLanguages().
    const char *code;
    // English title for the plain translation prompt, used as a translation key.
    const char *translate;
    // English title for the bilingual prompt, used as a translation key.
    const char *bilingual;
};
// clang-format off
constexpr TranslationTitles kTranslationTitles[] = {
    {"am", QT_TRANSLATE_NOOP("Quillmere", "Translate to Amharic"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Amharic")},
    {"ar", QT_TRANSLATE_NOOP("Quillmere", "Translate to Arabic"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Arabic")},
    {"az", QT_TRANSLATE_NOOP("Quillmere", "Translate to Azerbaijani"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Azerbaijani")},
    {"bg", QT_TRANSLATE_NOOP("Quillmere", "Translate to Bulgarian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Bulgarian")},
    {"bn", QT_TRANSLATE_NOOP("Quillmere", "Translate to Bengali"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Bengali")},
    {"cs", QT_TRANSLATE_NOOP("Quillmere", "Translate to Czech"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Czech")},
    {"da", QT_TRANSLATE_NOOP("Quillmere", "Translate to Danish"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Danish")},
    {"de", QT_TRANSLATE_NOOP("Quillmere", "Translate to German"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual German")},
    {"el", QT_TRANSLATE_NOOP("Quillmere", "Translate to Greek"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Greek")},
    {"en", QT_TRANSLATE_NOOP("Quillmere", "Translate to English"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual English")},
    {"es", QT_TRANSLATE_NOOP("Quillmere", "Translate to Spanish"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Spanish")},
    {"et", QT_TRANSLATE_NOOP("Quillmere", "Translate to Estonian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Estonian")},
    {"fa", QT_TRANSLATE_NOOP("Quillmere", "Translate to Persian (Farsi)"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Persian (Farsi)")},
    {"fi", QT_TRANSLATE_NOOP("Quillmere", "Translate to Finnish"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Finnish")},
    {"fr", QT_TRANSLATE_NOOP("Quillmere", "Translate to French"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual French")},
    {"gu", QT_TRANSLATE_NOOP("Quillmere", "Translate to Gujarati"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Gujarati")},
    {"ha", QT_TRANSLATE_NOOP("Quillmere", "Translate to Hausa"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Hausa")},
    {"he", QT_TRANSLATE_NOOP("Quillmere", "Translate to Hebrew"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Hebrew")},
    {"hi", QT_TRANSLATE_NOOP("Quillmere", "Translate to Hindi"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Hindi")},
    {"hr", QT_TRANSLATE_NOOP("Quillmere", "Translate to Croatian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Croatian")},
    {"hu", QT_TRANSLATE_NOOP("Quillmere", "Translate to Hungarian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Hungarian")},
    {"id", QT_TRANSLATE_NOOP("Quillmere", "Translate to Indonesian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Indonesian")},
    {"it", QT_TRANSLATE_NOOP("Quillmere", "Translate to Italian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Italian")},
    {"ja", QT_TRANSLATE_NOOP("Quillmere", "Translate to Japanese"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Japanese")},
    {"jv", QT_TRANSLATE_NOOP("Quillmere", "Translate to Javanese"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Javanese")},
    {"kn", QT_TRANSLATE_NOOP("Quillmere", "Translate to Kannada"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Kannada")},
    {"ko", QT_TRANSLATE_NOOP("Quillmere", "Translate to Korean"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Korean")},
    {"ku", QT_TRANSLATE_NOOP("Quillmere", "Translate to Kurdish"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Kurdish")},
    {"lt", QT_TRANSLATE_NOOP("Quillmere", "Translate to Lithuanian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Lithuanian")},
    {"lv", QT_TRANSLATE_NOOP("Quillmere", "Translate to Latvian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Latvian")},
    {"ml", QT_TRANSLATE_NOOP("Quillmere", "Translate to Malayalam"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Malayalam")},
    {"mr", QT_TRANSLATE_NOOP("Quillmere", "Translate to Marathi"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Marathi")},
    {"ms", QT_TRANSLATE_NOOP("Quillmere", "Translate to Malay"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Malay")},
    {"my", QT_TRANSLATE_NOOP("Quillmere", "Translate to Burmese"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Burmese")},
    {"nl", QT_TRANSLATE_NOOP("Quillmere", "Translate to Dutch"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Dutch")},
    {"no", QT_TRANSLATE_NOOP("Quillmere", "Translate to Norwegian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Norwegian")},
    {"pa", QT_TRANSLATE_NOOP("Quillmere", "Translate to Punjabi"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Punjabi")},
    {"pl", QT_TRANSLATE_NOOP("Quillmere", "Translate to Polish"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Polish")},
    {"ps", QT_TRANSLATE_NOOP("Quillmere", "Translate to Pashto"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Pashto")},
    {"pt", QT_TRANSLATE_NOOP("Quillmere", "Translate to Portuguese"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Portuguese")},
    {"ro", QT_TRANSLATE_NOOP("Quillmere", "Translate to Romanian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Romanian")},
    {"ru", QT_TRANSLATE_NOOP("Quillmere", "Translate to Russian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Russian")},
    {"sk", QT_TRANSLATE_NOOP("Quillmere", "Translate to Slovak"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Slovak")},
    {"sl", QT_TRANSLATE_NOOP("Quillmere", "Translate to Slovenian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Slovenian")},
    {"sr", QT_TRANSLATE_NOOP("Quillmere", "Translate to Serbian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Serbian")},
    {"su", QT_TRANSLATE_NOOP("Quillmere", "Translate to Sundanese"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Sundanese")},
    {"sv", QT_TRANSLATE_NOOP("Quillmere", "Translate to Swedish"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Swedish")},
    {"sw", QT_TRANSLATE_NOOP("Quillmere", "Translate to Swahili"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Swahili")},
    {"ta", QT_TRANSLATE_NOOP("Quillmere", "Translate to Tamil"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Tamil")},
    {"te", QT_TRANSLATE_NOOP("Quillmere", "Translate to Telugu"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Telugu")},
    {"th", QT_TRANSLATE_NOOP("Quillmere", "Translate to Thai"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Thai")},
    {"tl", QT_TRANSLATE_NOOP("Quillmere", "Translate to Filipino (Tagalog)"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Filipino (Tagalog)")},
    {"tr", QT_TRANSLATE_NOOP("Quillmere", "Translate to Turkish"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Turkish")},
    {"uk", QT_TRANSLATE_NOOP("Quillmere", "Translate to Ukrainian"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Ukrainian")},
    {"ur", QT_TRANSLATE_NOOP("Quillmere", "Translate to Urdu"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Urdu")},
    {"uz", QT_TRANSLATE_NOOP("Quillmere", "Translate to Uzbek"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Uzbek")},
    {"vi", QT_TRANSLATE_NOOP("Quillmere", "Translate to Vietnamese"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Vietnamese")},
    {"yo", QT_TRANSLATE_NOOP("Quillmere", "Translate to Yoruba"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Yoruba")},
    {"zh_hans", QT_TRANSLATE_NOOP("Quillmere", "Translate to Chinese (Simplified)"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Chinese (Simplified)")},
    {"zh_hant", QT_TRANSLATE_NOOP("Quillmere", "Translate to Chinese (Traditional)"), QT_TRANSLATE_NOOP("Quillmere", "Bilingual Chinese (Traditional)")},
};
// clang-format on

const TranslationTitles *translationTitlesFor(QStringView code)
{
    // Linear scan of the 60 entries; the first exact match wins. "de" finds the German entry,
    // while "DE" finds nothing.
    for (const TranslationTitles &titles : kTranslationTitles) {
        if (code == QLatin1StringView(titles.code))
            return &titles;
    }
    // Returning nullptr makes buildTranslationCategory fall back to an English title built from
    // the language name.
    return nullptr;
}

// Two passes. First, empty categories are created in kFixedCategories order. Then each row is
// appended to categories[row.category]. All names are translated with the translators installed at
// call time.
QList<LibraryCategory> buildFixedCategories()
{
    QList<LibraryCategory> categories;
    // Each category starts with an empty prompt list ({}), which the second loop fills.
    for (const Category &source : kFixedCategories)
        categories.append(
            {QString::fromLatin1(source.id), Quillmere::tr(source.name), QString::fromLatin1(source.icon), {}});
    for (const Row &row : kRows) {
        // A reference, so the append lands in the list's element rather than a copy.
        LibraryCategory &category = categories[row.category];
        // categoryName copies the already translated category name, so it always equals
        // category.name.
        category.prompts.append({Quillmere::tr(row.name), QString(), QString::fromLatin1(row.icon),
                                 Quillmere::tr(row.subcategory), category.name, QString::fromLatin1(row.action)});
    }
    return categories;
}

// Categories 7 and 8: one prompt per language.
LibraryCategory buildTranslationCategory(bool bilingual)
{
    // Every prompt in the category shares the category's icon: globe for plain, translate for
    // bilingual.
    const QString icon = bilingual ? u"translate"_s : u"globe"_s;
    // The id is "translate" or "translate-dual-view"; the category name is translated here at
    // build time.
    LibraryCategory category{bilingual ? u"translate-dual-view"_s : u"translate"_s,
                             bilingual ? Quillmere::tr("Bilingual Translate") : Quillmere::tr("Translate"),
                             icon,
                             {}};
    // One prompt per language, in the order translationLanguages() returns them.
    for (const actions::TranslationLanguage &language : actions::translationLanguages()) {
        // A language without titles of its own still gets an English one.
        const TranslationTitles *titles = translationTitlesFor(language.code);
        // When "de" is found, the bilingual case gives tr("Bilingual German"). With no entry for
        // the code, an English prefix is joined to language.name, e.g. "Translate to " + name,
        // with no translation.
        const QString name = titles ? Quillmere::tr(bilingual ? titles->bilingual : titles->translate)
                                    : (bilingual ? u"Bilingual "_s : u"Translate to "_s) + language.name;
        // The action code comes from actions::translationCode for this language and mode;
        // promptsByAction indexes prompts under it.
        const QString action = actions::translationCode(language.code, bilingual);
        // No subcategory is set, so a translation category is one flat block. The prompt text
        // stays empty, as for the fixed rows.
        category.prompts.append({name, QString(), icon, QString(), category.name, action});
    }
    return category;
}

// Built once, on the first call, over the cached libraryCategories(). The stored pointers stay
// valid because that static list is never modified. Local static initialisation is thread-safe
// since C++11.
const QHash<QString, const LibraryPrompt *> &promptsByAction()
{
    static const QHash<QString, const LibraryPrompt *> index = [] {
        QHash<QString, const LibraryPrompt *> map;
        for (const LibraryCategory &category : libraryCategories()) {
            for (const LibraryPrompt &prompt : category.prompts) {
                // Prompts without an action are skipped. For a repeated code the first prompt is
                // kept, so catalogue order decides which one a lookup returns.
                if (prompt.action && !map.contains(*prompt.action))
                    map.insert(*prompt.action, &prompt);
            }
        }
        // Every prompt built in this file has an action, so the map holds one entry per distinct
        // code.
        return map;
    }();
    return index;
}

} // namespace

// Order: the six fixed categories, then Translate, then Bilingual Translate. Each call translates
// anew, so it reflects the translators installed at call time.
QList<LibraryCategory> buildLibraryCategories()
{
    QList<LibraryCategory> categories = buildFixedCategories();
    categories.append(buildTranslationCategory(false));
    categories.append(buildTranslationCategory(true));
    return categories;
}

const QList<LibraryCategory> &libraryCategories()
{
    // Built on the first call and never rebuilt. Translators installed later do not change it, nor
    // the promptsByAction index over it.
    static const QList<LibraryCategory> categories = buildLibraryCategories();
    return categories;
}

const LibraryPrompt *libraryPromptForAction(QStringView action)
{
    // toString() copies the view for the QHash lookup. An unknown code yields nullptr,
    // QHash::value's default for a pointer.
    return promptsByAction().value(action.toString());
}

QString displayTitle(const AITile &tile)
{
    // A tile with an action known to the library takes the catalogue name, in the language cached
    // at first use.
    if (tile.action) {
        if (const LibraryPrompt *prompt = libraryPromptForAction(*tile.action))
            return prompt->name;
    }
    // With no action, or an action the library lacks, the tile's stored title goes through
    // text::translated.
    return text::translated(tile.title);
}

} // namespace quillmere::model
