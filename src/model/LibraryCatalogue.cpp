#include "LibraryCatalogue.h"

#include "Localization.h"
#include "RecordHashing.h"
#include "actions/ActionCodes.h"
#include "actions/TranslationLanguages.h"

#include <QHash>

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

namespace {

struct Category {
    const char *id;
    const char *name;
    const char *icon;
};

// One row per prompt; rows of a category and of a block are contiguous and in display order.
struct Row {
    int category;
    const char *subcategory;
    const char *name;
    const char *icon;
    const char *action;
};

#define QM_TR(text) QT_TRANSLATE_NOOP("Quillmere", text)

constexpr Category kFixedCategories[] = {
    {"command", QM_TR("Ask AI"), "lasso.badge.sparkles"},
    {"rewrite-and-improve", QM_TR("Rewrite & Improve"), "pencil.and.outline"},
    {"tone", QM_TR("Tone"), "theatermasks"},
    {"summarize-and-format", QM_TR("Summarize & Format"), "doc.richtext"},
    {"work", QM_TR("Work & Productivity"), "briefcase.fill"},
    {"study", QM_TR("Study & Learning"), "graduationcap.fill"},
};

constexpr Row kRows[] = {
    {0, QM_TR("AI Assistant"), QM_TR("Ask AI"), "lasso.badge.sparkles", "command"},

    {1, QM_TR("Rewrite & Improve"), QM_TR("Proofread"), "checkmark.seal", "proofread"},
    {1, QM_TR("Rewrite & Improve"), QM_TR("Paraphrase"), "rectangle.2.swap", "paraphrase"},
    {1, QM_TR("Rewrite & Improve"), QM_TR("Shorten"), "arrow.down.right.and.arrow.up.left", "concise"},
    {1, QM_TR("Rewrite & Improve"), QM_TR("Simplify"), "line.3.horizontal.decrease", "simplify"},
    {1, QM_TR("Rewrite & Improve"), QM_TR("Expand"), "arrow.up.left.and.arrow.down.right", "expand"},
    {1, QM_TR("Rewrite & Improve"), QM_TR("Continue Writing"), "text.append", "continue_writing"},
    {1, QM_TR("Rewrite & Improve"), QM_TR("Emojify"), "wand.and.stars", "emojify"},

    {2, QM_TR("Tone Change"), QM_TR("Professional"), "briefcase", "professional"},
    {2, QM_TR("Tone Change"), QM_TR("Friendly"), "face.smiling", "friendly"},
    {2, QM_TR("Tone Change"), QM_TR("Polite"), "hand.wave", "polite"},
    {2, QM_TR("Tone Change"), QM_TR("Formal"), "textformat", "more_formal"},
    {2, QM_TR("Tone Change"), QM_TR("Casual"), "cup.and.saucer", "more_casual"},
    {2, QM_TR("Tone Change"), QM_TR("Confident"), "bolt", "confident"},
    {2, QM_TR("Tone Change"), QM_TR("Direct"), "arrow.right", "direct"},
    {2, QM_TR("Tone Change"), QM_TR("Persuasive"), "megaphone", "persuasive"},
    {2, QM_TR("Tone Change"), QM_TR("Empathetic"), "heart", "empathetic"},
    {2, QM_TR("Tone Change"), QM_TR("Soften"), "cloud", "softer"},

    {3, QM_TR("Summaries"), QM_TR("Summarize"), "text.alignleft", "summarize"},
    {3, QM_TR("Summaries"), QM_TR("Brief Summary"), "text.badge.minus", "short_summary"},
    {3, QM_TR("Summaries"), QM_TR("Executive Summary"), "doc.text", "executive_summary"},
    {3, QM_TR("Summaries"), QM_TR("Meeting Recap"), "calendar", "meeting_recap"},
    {3, QM_TR("Summaries"), QM_TR("Action Items"), "checklist", "action_items"},
    {3, QM_TR("Formats"), QM_TR("Email"), "envelope.open", "structured_email"},
    {3, QM_TR("Formats"), QM_TR("Reply Suggestion"), "arrowshape.turn.up.left", "reply_suggestion"},
    {3, QM_TR("Formats"), QM_TR("Text Message"), "message", "text_message"},
    {3, QM_TR("Formats"), QM_TR("Work Message"), "bubble.left.and.text.bubble.right", "work_message"},
    {3, QM_TR("Formats"), QM_TR("Bullet Points"), "list.bullet", "bullet_points"},
    {3, QM_TR("Formats"), QM_TR("Checklist"), "checklist", "checklist"},
    {3, QM_TR("Formats"), QM_TR("Numbered Steps"), "list.number", "numbered_steps"},
    {3, QM_TR("Formats"), QM_TR("Notes"), "note.text", "notes_format"},
    {3, QM_TR("Formats"), QM_TR("Shopping List"), "cart", "shopping_list"},

    {4, QM_TR("Replies & Office"), QM_TR("Professional Reply"), "envelope.badge", "professional_reply"},
    {4, QM_TR("Replies & Office"), QM_TR("Status Update"), "chart.bar", "status_update"},
    {4, QM_TR("Replies & Office"), QM_TR("Progress Update"), "chart.line.uptrend.xyaxis", "progress_update"},
    {4, QM_TR("Replies & Office"), QM_TR("Meeting Request"), "calendar.badge.plus", "meeting_request"},
    {4, QM_TR("Replies & Office"), QM_TR("Feedback Request"), "text.bubble", "feedback_request"},
    {4, QM_TR("Replies & Office"), QM_TR("Decline Politely"), "hand.raised", "decline_politely"},
    {4, QM_TR("Replies & Office"), QM_TR("Negotiate Politely"), "arrow.left.arrow.right", "negotiate_politely"},

    {5, QM_TR("Learning Tools"), QM_TR("Explain Simply"), "lightbulb", "explain_simply"},
    {5, QM_TR("Learning Tools"), QM_TR("Step by Step"), "list.number", "step_by_step"},
    {5, QM_TR("Learning Tools"), QM_TR("Study Notes"), "note.text", "study_notes"},
    {5, QM_TR("Learning Tools"), QM_TR("Flashcards"), "rectangle.stack", "flashcards"},
    {5, QM_TR("Learning Tools"), QM_TR("Practice Quiz"), "questionmark.app", "practice_quiz"},
    {5, QM_TR("Learning Tools"), QM_TR("Key Concepts"), "key", "key_concepts"},
    {5, QM_TR("Learning Tools"), QM_TR("Main Takeaways"), "star.bubble", "main_takeaways"},
    {5, QM_TR("Learning Tools"), QM_TR("Memorize Faster"), "brain.head.profile", "memorize_faster"},
    {5, QM_TR("Learning Tools"), QM_TR("Learning Outline"), "list.bullet.indent", "outline_for_learning"},
    {5, QM_TR("Learning Tools"), QM_TR("Compare Concepts"), "arrow.left.arrow.right.circle", "compare_concepts"},
    {5, QM_TR("Learning Tools"), QM_TR("Exam Review"), "doc.text.magnifyingglass", "exam_review"},
};

#undef QM_TR

QString tr(const char *english)
{
    return localized(QString::fromUtf8(english));
}

QList<LibraryCategory> buildFixedCategories()
{
    QList<LibraryCategory> categories;
    for (const Category &source : kFixedCategories)
        categories.append({QString::fromLatin1(source.id), tr(source.name), QString::fromLatin1(source.icon), {}});
    for (const Row &row : kRows) {
        LibraryCategory &category = categories[row.category];
        category.prompts.append({tr(row.name), QString(), QString::fromLatin1(row.icon), tr(row.subcategory),
                                 category.name, QString::fromLatin1(row.action)});
    }
    return categories;
}

// Categories 7 and 8: one prompt per language; the whole composed English text is the key.
LibraryCategory buildTranslationCategory(bool bilingual)
{
    const QString english = bilingual ? u"Bilingual Translate"_s : u"Translate"_s;
    const QString icon = bilingual ? u"translate"_s : u"globe"_s;
    LibraryCategory category{bilingual ? u"translate-dual-view"_s : u"translate"_s, localized(english), icon, {}};
    for (const actions::TranslationLanguage &language : actions::translationLanguages()) {
        const QString name =
            bilingual ? localized("Bilingual "_L1 + language.name) : localized("Translate to "_L1 + language.name);
        const QString action = actions::translationCode(language.code, bilingual);
        category.prompts.append({name, QString(), icon, QString(), category.name, action});
    }
    return category;
}

const QHash<QString, const LibraryPrompt *> &promptsByAction()
{
    static const QHash<QString, const LibraryPrompt *> index = [] {
        QHash<QString, const LibraryPrompt *> map;
        for (const LibraryCategory &category : libraryCategories()) {
            for (const LibraryPrompt &prompt : category.prompts) {
                if (prompt.action && !map.contains(*prompt.action))
                    map.insert(*prompt.action, &prompt);
            }
        }
        return map;
    }();
    return index;
}

} // namespace

size_t qHash(const LibraryPrompt &prompt, size_t seed) noexcept
{
    return hashFields(seed, prompt.name, prompt.prompt, prompt.icon, prompt.subcategory, prompt.categoryName,
                      prompt.action);
}

QList<LibraryCategory> buildLibraryCategories()
{
    QList<LibraryCategory> categories = buildFixedCategories();
    categories.append(buildTranslationCategory(false));
    categories.append(buildTranslationCategory(true));
    return categories;
}

const QList<LibraryCategory> &libraryCategories()
{
    static const QList<LibraryCategory> categories = buildLibraryCategories();
    return categories;
}

const LibraryPrompt *libraryPromptForAction(QStringView action)
{
    return promptsByAction().value(action.toString());
}

QString displayTitle(const AITile &tile)
{
    if (tile.action) {
        if (const LibraryPrompt *prompt = libraryPromptForAction(*tile.action))
            return prompt->name;
    }
    return localized(tile.title);
}

} // namespace quillmere::model
