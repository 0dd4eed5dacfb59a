/*
 * Keeps the instruction text of each fixed action code in a constant table and looks codes up
 * through a hash index built from that table on first use. A code not in the table gives nullptr,
 * which describeAction takes to mean "not a fixed action" before it tries the code as a
 * translation.
 */
#include "ActionInstructions.h"

#include <QHash>
#include <QString>

namespace quillmere::server {

namespace {

// One row of the table, holding the client's code and the English instruction. Both are string
// literals, so the pointer handed out stays valid for the whole run.
struct Entry {
    // Compared exactly and case-sensitively with the code the client sends, after conversion from
    // Latin-1.
    const char *code;
    // Returned as it is. describeAction reads it with fromUtf8, which keeps the non-ASCII bullet
    // and box characters of some rows intact.
    const char *instruction;
};

// One instruction per action code of the client's library, tiles and prompt editor. They are written to
// a model that answers with the rewritten text alone (see PromptBuilder).
constexpr Entry kInstructions[] = {
    // Rewrite & improve
    {"proofread", "Correct the spelling, grammar and punctuation mistakes. Change nothing else: keep the wording, "
                  "tone, line breaks and formatting. If there are no mistakes, return the text unchanged."},
    {"paraphrase", "Rewrite the text in different words with the same meaning, length and tone."},
    {"concise", "Make the text shorter and tighter: remove filler, repetition and needless words while keeping "
                "every important point and the original tone."},
    {"simplify", "Rewrite the text in simpler language: short sentences, common words, no jargon. Keep the "
                 "meaning."},
    {"expand", "Expand the text with more detail, explanation and examples that fit its content, in the same "
               "tone. Do not invent facts about real people or events."},
    {"continue_writing", "Continue the text from where it ends, in the same voice, style and language, for about "
                         "one more paragraph. Answer with the original text followed by the continuation."},
    {"emojify", "Add fitting emojis to the text, next to the words they illustrate. Keep every word of the "
                "text."},
    // Tone
    {"professional", "Rewrite the text in a professional, clear and courteous business tone."},
    {"friendly", "Rewrite the text in a warm, friendly and approachable tone."},
    {"polite", "Rewrite the text so that it is polite and considerate, without changing what it asks or says."},
    {"more_formal", "Rewrite the text in a more formal register: no contractions, no slang, complete sentences."},
    {"more_casual", "Rewrite the text in a relaxed, casual and conversational tone."},
    {"confident", "Rewrite the text so that it sounds confident and assured: remove hedging and unnecessary "
                  "apologies."},
    {"direct", "Rewrite the text so that it is direct and to the point: lead with the main message, cut "
               "softeners and detours."},
    {"persuasive", "Rewrite the text so that it is persuasive: make the benefits clear and end with a clear call "
                   "to action."},
    {"empathetic", "Rewrite the text with empathy: acknowledge the reader's feelings and situation, in a caring "
                   "tone."},
    {"softer", "Soften the text: make it gentler and less blunt while keeping its message."},
    {"tone_funny", "Rewrite the text in a funny, playful tone with light humour."},
    {"tone_sarcastic", "Rewrite the text in a dry, sarcastic tone."},
    {"tone_relaxed", "Rewrite the text in a calm, relaxed and easy-going tone."},
    {"tone_excited", "Rewrite the text in an excited, enthusiastic and energetic tone."},
    {"tone_antique", "Rewrite the text in an old-fashioned, antique style of English, as if written centuries "
                     "ago."},
    {"tone_drunk", "Rewrite the text as if written by someone who is tipsy: rambling and giddy, yet still "
                   "readable."},
    {"tone_romantic", "Rewrite the text in a romantic, affectionate tone."},
    // Summaries and formats
    {"summarize", "Summarize the text in a few sentences that keep its main points."},
    {"short_summary", "Summarize the text in one or two sentences."},
    {"executive_summary", "Write an executive summary of the text: the key points, decisions and next steps, "
                          "brief and scannable."},
    {"meeting_recap", "Turn the text into a meeting recap with the sections Summary, Decisions and Action items "
                      "(with owners and dates where the text gives them)."},
    {"action_items", "List the action items in the text, one per line starting with \"- \", with the owner and "
                     "the due date when the text gives them."},
    {"structured_email", "Turn the text into a well-structured email with a subject line, a greeting, clear "
                         "paragraphs and a closing."},
    {"reply_suggestion", "Write a suitable reply to the text, as its recipient would send it."},
    {"text_message", "Rewrite the text as a short, natural text message."},
    {"work_message", "Rewrite the text as a clear, friendly message for a workplace chat."},
    {"bullet_points", "Turn the text into concise bullet points, one per line starting with \"• \"."},
    {"checklist", "Turn the text into a checklist, one task per line starting with \"☐ \"."},
    {"numbered_steps", "Turn the text into numbered steps (\"1. \", \"2. \", ...), one per line, in a sensible "
                       "order."},
    {"notes_format", "Turn the text into tidy notes: short headings and bullet points."},
    {"shopping_list", "Turn the text into a shopping list, one item per line starting with \"- \", with "
                      "quantities where the text gives them."},
    // Work
    {"professional_reply", "Write a professional reply to the text: courteous, clear and helpful."},
    {"status_update", "Turn the text into a status update: what is done, what is in progress, what is blocked, "
                      "and the next steps."},
    {"progress_update", "Turn the text into a progress update that states what was achieved, what comes next and "
                        "any risks."},
    {"meeting_request", "Write a message requesting a meeting about the text's subject, with its purpose and a "
                        "suggestion for when."},
    {"feedback_request", "Write a message asking for feedback on the text's subject, saying what kind of "
                         "feedback is wanted."},
    {"decline_politely", "Write a polite message that declines the request in the text, with a short reason and "
                         "goodwill."},
    {"negotiate_politely", "Rewrite the text as a polite but firm negotiation message that states the position "
                           "and proposes a way forward."},
    // Study
    {"explain_simply", "Explain the text simply, as to someone new to the subject, with an everyday example."},
    {"step_by_step", "Explain the text step by step, as numbered steps."},
    {"study_notes", "Turn the text into study notes: key terms, definitions and the main ideas as bullet "
                    "points."},
    {"flashcards", "Make flashcards from the text: pairs of lines \"Q: ...\" and \"A: ...\", a blank line "
                   "between cards."},
    {"practice_quiz", "Write a short practice quiz about the text: numbered questions, then the answers."},
    {"key_concepts", "List the key concepts of the text, each with a one-sentence explanation."},
    {"main_takeaways", "List the main takeaways of the text as short bullet points."},
    {"memorize_faster", "Help memorize the text: a short summary, the key facts, and a mnemonic or memory aid."},
    {"outline_for_learning", "Turn the text into a learning outline with headings and nested points, in the "
                             "order to learn them."},
    {"compare_concepts", "Compare the concepts in the text: similarities and differences, as a short structured "
                         "comparison."},
    {"exam_review", "Turn the text into an exam review sheet: key points, likely questions and short answers."},
    // Transformations of the prompt editor
    {"simplify_child", "Rewrite the text so that a child of about eight understands it."},
    {"make_poem", "Rewrite the text as a short poem that keeps its message."},
    {"make_joke", "Turn the text into a short joke."},
    {"make_letter", "Rewrite the text as a letter, with a salutation and a closing."},
    {"make_ad", "Rewrite the text as a catchy advertisement."},
    {"make_toast", "Rewrite the text as a short toast to be spoken at a celebration."},
    {"make_rap", "Rewrite the text as rap lyrics with rhythm and rhyme."},
    {"legal_text", "Rewrite the text in formal legal language."},
    {"one_liner", "Condense the text into a single line."},
    {"under_100_words", "Rewrite the text in fewer than 100 words."},
    {"under_1000_words", "Rewrite the text in fewer than 1000 words."},
    {"long_sentences", "Rewrite the text using long, flowing sentences only."},
    {"short_sentences", "Rewrite the text using short sentences only."},
    {"single_words_only", "Rewrite the text using single-word sentences only."},
    {"single_word_text", "Turn the text into a sequence of single words that carry its meaning."},
    {"to_hashtags", "Convert the text into a list of relevant hashtags."},
    {"to_emojis", "Convert the text into emojis only."},
    {"add_random_words", "Insert a few random, unrelated words into the text, keeping the rest as it is."},
    {"add_filler_words", "Add filler words such as \"like\", \"um\" and \"you know\" to the text, keeping the rest "
                         "as it is."},
    {"post_instagram", "Rewrite the text as an Instagram post: engaging, with emojis and hashtags at the end."},
    {"post_linkedin", "Rewrite the text as a LinkedIn post: professional, with short paragraphs and a closing "
                      "question or call to action."},
    {"post_x", "Rewrite the text as a post for X of at most 280 characters."},
    {"post_tiktok", "Rewrite the text as a TikTok caption: short, catchy, with hashtags."},
};

} // namespace

const char *fixedActionInstruction(QStringView code)
{
    // A function-local static, so the index is built once on the first call and only read after
    // that.
    static const QHash<QString, const char *> index = [] {
        QHash<QString, const char *> map;
        // insert overwrites an existing key, so if a code appeared twice the later row would win.
        for (const Entry &entry : kInstructions)
            map.insert(QString::fromLatin1(entry.code), entry.instruction);
        return map;
    }();
    // The index is keyed by QString, so each lookup converts the view first. A missing code
    // returns the given default: "proofread" yields its instruction, while "translate_de" yields
    // nullptr.
    return index.value(code.toString(), nullptr);
}

} // namespace quillmere::server
