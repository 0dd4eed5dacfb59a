// The offline engine: Hunspell proofreading and the other actions that need no model.

#include "support/QtPrinters.h"
#include "support/SseClient.h"
#include "support/server/ServerProcess.h"

#include "engines/offline/DictionaryShelf.h"
#include "engines/offline/OfflineWriter.h"
#include "engines/offline/Proofreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Tests the offline engine: Proofreader correcting spelling through a DictionaryShelf read from
// the system Hunspell directory, and OfflineWriter producing summaries, lists, emoji and chained
// custom steps. Actions that need a model must come back with an error that says how to configure
// a provider. Objects are built in the order shelf, proofreader, writer, each from the one before
// it. The server tests start ServerProcess with --engine offline and read the streamed events, and
// the dictionary tests need dictionaries installed under kDictionaries.
constexpr auto kDictionaries = "/usr/share/hunspell";

TEST(OfflineProofreading, TheExampleArrivesCorrectedInPiecesFromTheRunningServer)
{
    // The delay option is expected to make the corrected text arrive in more than one delta.
    ServerProcess server({u"--engine"_s, u"offline"_s, u"--offline-delay"_s, u"1"_s});
    const StreamResult result =
        postRewrite(server.port(), R"({"prompt":"teh cat sat on teh mat","stream":true,"action":"proofread"})");
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.text(), u"the cat sat on the mat"_s);
    EXPECT_GT(result.deltas.size(), 1);
    EXPECT_TRUE(result.completed);
}

TEST(OfflineProofreading, CorrectsSpellingAndKeepsEverythingElse)
{
    server::DictionaryShelf shelf{QString::fromLatin1(kDictionaries)};
    const server::Proofreader proofreader(shelf);
    // The cases expect the first letter's case to carry over (Teh becomes The) and whitespace,
    // punctuation, quotes and parentheses to stay in place. Capitalized names, all-caps words,
    // words with digits, mail addresses and domain paths are left unchecked, even when they
    // contain teh.
    const struct {
        const char *text;
        const char *corrected;
    } cases[] = {
        {"teh cat sat on teh mat", "the cat sat on the mat"},
        {"Teh cat, teh mat!  Teh end.\n\tteh", "The cat, the mat!  The end.\n\tthe"},
        {"I recieve \"mispelled\" words (occured)...", "I receive \"misspelled\" words (occurred)..."},
        {"Nothing is wrong here.", "Nothing is wrong here."},
        // Names, acronyms and technical words are not the dictionary's business.
        {"We met Quillmere and NASAX at teh park.", "We met Quillmere and NASAX at the park."},
        {"Mail teh@exmple.org, see exmple.com/pth or v2beta teh",
         "Mail teh@exmple.org, see exmple.com/pth or v2beta the"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(proofreader.correct(QString::fromUtf8(c.text)), QString::fromUtf8(c.corrected)) << c.text;
}

TEST(OfflineProofreading, ReportsThatNoDictionaryIsInstalled)
{
    // A directory with no dictionaries gives an empty shelf. The answer must fail with a message
    // about Hunspell but carry no errorCode, which keeps it apart from providerRequired.
    server::DictionaryShelf empty{u"/nonexistent/dictionaries"_s};
    const server::Proofreader proofreader(empty);
    const server::OfflineWriter writer(proofreader);
    // The fields are in the order the write helper below fills them: text, action, instruction, an
    // unnamed field, the list of actions, and another unnamed field.
    const server::OfflineWriter::Answer answer = writer.write({u"teh cat"_s, u"proofread"_s, {}, {}, {}, {}});
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.text.contains(u"Hunspell dictionary"_s));
    // Installing a dictionary helps, or a provider: not the case the provider code speaks of.
    EXPECT_FALSE(answer.errorCode);
}

// Members are initialized in declaration order, so the shelf exists before the proofreader that is
// built from it, and the proofreader before the writer.
class OfflineWriter : public ::testing::Test {
protected:
    server::DictionaryShelf m_shelf{QString::fromLatin1(kDictionaries)};
    server::Proofreader m_proofreader{m_shelf};
    server::OfflineWriter m_writer{m_proofreader};

    server::OfflineWriter::Answer write(const QString &action, const QString &text, const QStringList &actions = {},
                                        std::optional<QString> instruction = {})
    {
        return m_writer.write({text, action, std::move(instruction), {}, actions, {}});
    }
};

TEST_F(OfflineWriter, SummariesKeepTheSentencesThatCarryTheSubject)
{
    const QString text = u"The new library opens on Monday. The library has ten thousand books and a cafe. "
                         u"Parking is free. The weather was nice yesterday. Library members can borrow books for "
                         u"three weeks. My cousin likes tea."_s;
    // short_summary is expected to keep only the first sentence, which names the library.
    // summarize adds the later sentence that also mentions it, and skips the sentences about
    // parking, weather and tea.
    const server::OfflineWriter::Answer brief = write(u"short_summary"_s, text);
    EXPECT_TRUE(brief.ok);
    EXPECT_EQ(brief.text, u"The new library opens on Monday."_s);

    const server::OfflineWriter::Answer summary = write(u"summarize"_s, text);
    EXPECT_EQ(summary.text, u"The new library opens on Monday. Library members can borrow books for three weeks."_s);

    // concise is expected to drop filler words ("basically just", "very") and shorten "In order
    // to" to "To" while leaving the rest of the text as it was.
    const server::OfflineWriter::Answer shorter = write(u"concise"_s, u"I basically just wanted to say that the "
                                                                      u"report is very good. In order to finish, "
                                                                      u"we need one more day."_s);
    EXPECT_EQ(shorter.text, u"I wanted to say that the report is good. To finish, we need one more day."_s);
}

TEST_F(OfflineWriter, ListFormatsTakeLinesOrSentencesAndReplaceOldMarkers)
{
    // Text without line markers is split into sentences at their final punctuation. Lines lose old
    // markers such as "-", "*", "3)", "1." and "- [ ]", blank lines disappear, and numbering
    // restarts at 1.
    const struct {
        const char *action;
        const char *text;
        const char *list;
    } cases[] = {
        {"bullet_points", "Buy milk. Call Anna! Is the car ready?", "• Buy milk.\n• Call Anna!\n• Is the car ready?"},
        {"numbered_steps", "- open the lid\n* pour water\n\n3) close it",
         "1. open the lid\n2. pour water\n3. close it"},
        {"checklist", "1. eggs\n2. bread\n- [ ] flour", "☐ eggs\n☐ bread\n☐ flour"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(write(QString::fromLatin1(c.action), QString::fromUtf8(c.text)).text, QString::fromUtf8(c.list));
}

TEST_F(OfflineWriter, EmojifyAddsAnEmojiAfterKnownWordsAndKeepsEveryWord)
{
    // Only exact known words get an emoji, so the plural "pizzas" gets none. A text with no known
    // word gets a single emoji at its end.
    EXPECT_EQ(write(u"emojify"_s, u"I love pizza and coffee, and pizzas."_s).text,
              u"I love ❤️ pizza 🍕 and coffee ☕, and pizzas."_s);
    EXPECT_EQ(write(u"emojify"_s, u"Quarterly figures attached."_s).text, u"Quarterly figures attached. ✨"_s);
}

TEST_F(OfflineWriter, CustomPromptsChainTheOfflineSteps)
{
    // The listed steps run in order: proofreading first, then the checklist built from the
    // corrected lines.
    const server::OfflineWriter::Answer answer =
        write(u"custom_prompt"_s, u"teh milk\nteh bread"_s, {u"proofread"_s, u"checklist"_s});
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, u"☐ the milk\n☐ the bread"_s);
}

TEST_F(OfflineWriter, EveryOtherRequestSaysThatItNeedsAnAiProviderAndHowToConfigureOne)
{
    // The message must name what needs a model: the action in quotes, "Ask AI" for command, the
    // first step of a chain that needs a model, or "own instruction" when an instruction is given,
    // even if every listed step could run offline.
    const struct {
        QString action;
        QStringList actions;
        std::optional<QString> instruction;
        QString named;
    } cases[] = {
        {u"paraphrase"_s, {}, {}, u"\"paraphrase\""_s},
        {u"translate_de_dual"_s, {}, {}, u"\"translate_de_dual\""_s},
        {u"command"_s, {}, {}, u"Ask AI"_s},
        {u"custom_prompt"_s, {u"proofread"_s, u"tone_funny"_s}, {}, u"\"tone_funny\""_s},
        {u"custom_prompt"_s, {u"proofread"_s}, u"Make it shorter"_s, u"own instruction"_s},
    };
    for (const auto &c : cases) {
        const server::OfflineWriter::Answer answer = write(c.action, u"text"_s, c.actions, c.instruction);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.errorCode, server::sse::ErrorCode::providerRequired) << c.action.toStdString();
        for (const QString &part : {c.named, u"needs an AI provider"_s, u"--engine openai"_s, u"--openai-base-url"_s})
            EXPECT_TRUE(answer.text.contains(part)) << part.toStdString() << " in " << answer.text.toStdString();
    }
}

// Clients learn from the code, not from the wording, that trying again cannot help; other clients still have
// the message.
TEST(OfflineEngine, AnActionOnlyAModelCanDoEndsTheStreamWithTheProviderRequiredCode)
{
    ServerProcess server({u"--engine"_s, u"offline"_s});
    // Even an action that needs a model gets status 200; the failure arrives as the stream's only
    // event, an error carrying the code and the message.
    const StreamResult result =
        postRewrite(server.port(), R"({"prompt":"make it formal","stream":true,"action":"command"})");
    EXPECT_EQ(result.status, 200);
    ASSERT_EQ(result.events.size(), 1);
    const QJsonObject error = result.events.front().value(u"error"_s).toObject();
    EXPECT_EQ(result.events.front().value(u"type"_s).toString(), u"error"_s);
    EXPECT_EQ(error.value(u"code"_s).toString(), u"provider_required"_s);
    EXPECT_TRUE(error.value(u"message"_s).toString().contains(u"Ask AI needs an AI provider"_s)) << result.body;
}

} // namespace
} // namespace quillmere::testing
