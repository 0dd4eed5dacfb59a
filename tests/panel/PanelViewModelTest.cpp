/*
 * These tests exercise PanelViewModel, which takes the selected text and a set of services
 * (rewrite service, store, accessibility, clipboard and clock). It turns each tool run into a
 * rewrite request, streamed and final text, a PanelState (tiles, loading, suggestion or error),
 * and signals to its controller. Each test opens one model with open(). The test then drives the
 * scripted service's calls by hand, with sendDelta and finish taking text or an error, and drives
 * the fake clock with advance, so every step is synchronous. The fixture store holds Ask AI, three
 * enabled tools and one disabled tool, so the listed tools are Proofread, Concise and German.
 */
#include "panel/PanelViewModel.h"

#include "model/AppStore.h"
#include "platform/fake/MemoryClipboard.h"
#include "platform/fake/ScriptedAccessibility.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/panel/ScriptedRewriteService.h"
#include "support/panel/StoreOnFakes.h"

#include <QCoreApplication>
#include <QMetaEnum>

#include <gtest/gtest.h>

#include <ostream>

namespace quillmere::panel {
// The function lives in the type's namespace so gtest finds it by argument-dependent lookup. It
// prints the Kind's enum key, with the message in brackets for errors.
inline void PrintTo(const PanelState &state, std::ostream *os)
{
    *os << QMetaEnum::fromType<PanelState::Kind>().valueToKey(static_cast<int>(state.kind()));
    if (state.kind() == PanelState::Kind::Error)
        *os << '(' << state.message().toStdString() << ')';
}
} // namespace quillmere::panel

using namespace quillmere;
using namespace quillmere::panel;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using backend::AIServiceError;
using backend::RewriteRequest;
using model::AITile;
using quillmere::testing::ScriptedRewriteService;

namespace {

// The action is optional; a tile created with nullopt stands for a tile that carries only a
// prompt.
AITile makeTile(const QString &title, std::optional<QString> action, qint64 sortOrder)
{
    AITile tile;
    tile.id = QUuid::createUuid();
    tile.title = title;
    tile.color = u"#3366FF"_s;
    tile.sortOrder = sortOrder;
    tile.action = std::move(action);
    return tile;
}

// Names parameterised cases after their table row, in test names and failure messages alike.
constexpr auto caseName = [](const auto &param) { return std::string(param.param.name); };

// The constraint limits this overload to table rows whose name member is declared as const char *,
// so other types keep gtest's own printing.
template <typename Case>
requires std::is_same_v<decltype(Case::name), const char *>
void PrintTo(const Case &row, std::ostream *os)
{
    *os << row.name;
}

// Tests compare only body(), so two requests count as equal when they serialise the same way.
RewriteRequest requestOf(const QString &prompt, const QString &action)
{
    RewriteRequest request;
    request.prompt = prompt;
    request.action = action;
    return request;
}

// The action is "custom_prompt", and the selection goes in both prompt and text.
RewriteRequest customPromptRequestOf(const QString &selection, const std::optional<QString> &instruction,
                                     const QStringList &actions, const std::optional<QString> &sourceLanguage)
{
    RewriteRequest request = requestOf(selection, u"custom_prompt"_s);
    request.instruction = instruction;
    request.text = selection;
    request.actions = actions;
    request.sourceLanguage = sourceLanguage;
    return request;
}

// Without the tile: "<none>".
QString titleOf(const std::optional<AITile> &tile)
{
    return tile ? tile->title : u"<none>"_s;
}

// One opening of the panel over a store holding Ask AI, three listed tools and a disabled one.
class PanelViewModelTest : public ::testing::Test, protected quillmere::testing::StoreOnFakes {
protected:
    // Member initialisers run before this body, so every tile already has its id when the group is
    // built.
    PanelViewModelTest()
    {
        disabled.isEnabled = false;
        model::TileGroup group;
        group.id = QUuid::createUuid();
        group.name = u"Essentials"_s;
        // The sort orders 0 to 4 follow this list. The disabled tile at 3 and Ask AI are not
        // listed, which leaves Proofread, Concise, German.
        group.tiles = {askAI, proofread, concise, disabled, translate};
        store.setGroups({group});
    }

    // Passing capturing as true opens the panel while the selection is still being copied, and the
    // selection arrives later through selectionCaptured. Each call replaces the previous model.
    PanelViewModel &open(const QString &selection, bool capturing = false)
    {
        viewModel = std::make_unique<PanelViewModel>(
            PanelViewModel::Services{service, store, accessibility, clipboard, clock}, selection, capturing);
        // The model is the context object, so the recorder stops once the model is released.
        QObject::connect(viewModel.get(), &PanelViewModel::stateSettled, viewModel.get(),
                         [this](const PanelState &state) { settledStates.push_back(state); });
        return *viewModel;
    }

    // What the next turn of the event loop would deliver.
    static void turnEventLoop() { QCoreApplication::sendPostedEvents(); }

    [[nodiscard]] QByteArray lastRequestBody() const
    {
        // The placeholder makes a comparison fail readably instead of calling lastCall() when
        // there is no call.
        return service.callCount() == 0 ? QByteArray("<no request>") : service.lastCall().request.body();
    }

    AITile askAI = makeTile(u"Ask AI"_s, u"command"_s, 0);
    AITile proofread = makeTile(u"Proofread"_s, u"proofread"_s, 1);
    AITile concise = makeTile(u"Concise"_s, u"concise"_s, 2);
    AITile disabled = makeTile(u"Friendly"_s, u"friendly"_s, 3);
    AITile translate = makeTile(u"German"_s, u"translate_de_dual"_s, 4);

    ScriptedRewriteService service;
    platform::ScriptedAccessibility accessibility;
    platform::MemoryClipboard clipboard;
    // The model is held by pointer so a test can release it inside one of its own signals.
    std::unique_ptr<PanelViewModel> viewModel;
    std::vector<PanelState> settledStates;
};

// --- Opening -------------------------------------------------------------------------------------

TEST_F(PanelViewModelTest, OpensOnTheTilesWithTheFirstListedToolActive)
{
    PanelViewModel &panel = open(u"Some text"_s);

    EXPECT_EQ(panel.state(), PanelState::tiles());
    // The first listed tool becomes active, skipping Ask AI at sort order 0.
    EXPECT_EQ(titleOf(panel.activeTile()), u"Proofread"_s);
    QStringList listed;
    for (const AITile &tile : panel.panelTiles())
        listed.append(tile.title);
    EXPECT_EQ(listed, QStringList({u"Proofread"_s, u"Concise"_s, u"German"_s}));
    EXPECT_TRUE(panel.resultText().isEmpty());
    EXPECT_TRUE(panel.streamingText().isEmpty());
    EXPECT_FALSE(panel.proofreadHighlights());
    EXPECT_EQ(panel.proofreadCorrectionCount(), 0);
    EXPECT_FALSE(panel.firingTileID());
    EXPECT_FALSE(panel.showPermissionOverlay());
    EXPECT_FALSE(panel.showNoTextOverlay());
    EXPECT_EQ(service.callCount(), 0U);
}

TEST_F(PanelViewModelTest, OpensWithNoActiveToolWhenOnlyAskAIIsEnabled)
{
    // The copied group keeps its id and name, and only its tiles are replaced.
    model::TileGroup group = store.groups().first();
    group.tiles = {askAI};
    store.setGroups({group});

    EXPECT_EQ(titleOf(open(u"Some text"_s).activeTile()), u"<none>"_s);
}

TEST_F(PanelViewModelTest, TheTileListFollowsTheStoreAndMarksTheActiveAndPressedTile)
{
    PanelViewModel &panel = open(u"Some text"_s);
    PanelTileModel &tiles = *panel.tileModel();
    const auto flag = [&](int row, int role) { return tiles.data(tiles.index(row), role).toBool(); };
    EXPECT_EQ(tiles.activeRow(), 0);

    // The active tile is no longer listed, so the active row becomes -1.
    store.removeTilesWithAction(u"proofread"_s);
    EXPECT_EQ(panel.panelTiles().size(), 2);
    EXPECT_EQ(tiles.rowCount(), 2);
    EXPECT_EQ(tiles.activeRow(), -1);

    panel.runTile(translate);
    // After the removal, the listed tools are Concise and German, so German is row 1.
    EXPECT_EQ(tiles.activeRow(), 1);
    EXPECT_TRUE(flag(1, PanelTileModel::IsActiveRole));
    EXPECT_TRUE(flag(1, PanelTileModel::IsFiringRole));
    EXPECT_FALSE(flag(0, PanelTileModel::IsFiringRole));

    // A quarter second is the length of the press pulse.
    clock.advance(250ms);
    EXPECT_FALSE(flag(1, PanelTileModel::IsFiringRole));
    // Moving down from the last row wraps round to row 0.
    panel.moveSelectionDown();
    EXPECT_EQ(tiles.activeRow(), 0);
}

// --- Running a tool ------------------------------------------------------------------------------

TEST_F(PanelViewModelTest, ATileStreamsIntoLoadingAndEndsInASuggestion)
{
    PanelViewModel &panel = open(u" teh cat \n"_s);
    EXPECT_FALSE(panel.canCopy());
    panel.runTile(concise);

    EXPECT_EQ(panel.state(), PanelState::loading());
    EXPECT_EQ(titleOf(panel.activeTile()), u"Concise"_s);
    // The selection is sent as is, with its spaces and newline untrimmed.
    EXPECT_EQ(lastRequestBody(), requestOf(u" teh cat \n"_s, u"concise"_s).body());
    // Copying needs streamed or final text.
    EXPECT_FALSE(panel.canCopy()) << "nothing has streamed yet";

    service.lastCall().sendDelta(u"The "_s);
    service.lastCall().sendDelta(u"cat"_s);
    EXPECT_EQ(panel.streamingText(), u"The cat"_s);
    EXPECT_TRUE(panel.resultText().isEmpty());
    EXPECT_TRUE(panel.canCopy()) << "what has streamed so far";

    service.lastCall().finish(u"The cat."_s);
    EXPECT_EQ(panel.state(), PanelState::suggestion());
    EXPECT_TRUE(panel.canCopy());
    EXPECT_EQ(panel.resultText(), u"The cat."_s);
    // The streamed pieces stay as they came, while resultText holds only the final text.
    EXPECT_EQ(panel.streamingText(), u"The cat"_s);
    EXPECT_FALSE(panel.proofreadHighlights());
}

TEST_F(PanelViewModelTest, StreamedParagraphsSettleForTheViewsAndTheNextRunStartsEmpty)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    int announced = 0;
    QObject::connect(&panel, &PanelViewModel::streamingTextChanged, &panel, [&] { ++announced; });
    // The newline settles "First paragraph." as one row and leaves "Second" as the unfinished
    // tail. The empty piece changes nothing.
    for (const QString &piece : {u"First para"_s, u"graph.\nSec"_s, u""_s, u"ond"_s})
        service.lastCall().sendDelta(piece);

    const StreamedText &streamed = *panel.streamedText();
    EXPECT_EQ(streamed.settledCount(), 1);
    EXPECT_EQ(streamed.data(streamed.index(0), StreamedText::TextRole).toString(), u"First paragraph."_s);
    EXPECT_EQ(streamed.tail(), u"Second"_s);
    EXPECT_EQ(panel.streamingText(), u"First paragraph.\nSecond"_s);
    // Four pieces arrived, but the empty one did not announce a change.
    EXPECT_EQ(announced, 3);

    panel.runTile(proofread);
    EXPECT_TRUE(streamed.isEmpty());
    EXPECT_EQ(streamed.rowCount(), 0);
    EXPECT_TRUE(panel.streamingText().isEmpty());
    // Starting the next tool clears the streamed text and announces that once.
    EXPECT_EQ(announced, 4);
}

TEST_F(PanelViewModelTest, PiecesOfARetriedAttemptStayButTheResultIsOnlyTheFinalText)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    service.lastCall().sendDelta(u"Hel"_s);
    service.lastCall().sendDelta(u"Hello"_s);
    service.lastCall().finish(u"Hello"_s);

    // Deltas are appended as they come, even when one repeats the last, so a retried attempt shows
    // twice in the stream.
    EXPECT_EQ(panel.streamingText(), u"HelHello"_s);
    EXPECT_EQ(panel.resultText(), u"Hello"_s);
}

TEST_F(PanelViewModelTest, ASecondToolCancelsTheFirstAndIgnoresEverythingItSendsLate)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    service.lastCall().sendDelta(u"short"_s);
    // The second run cancels the first call and clears the streamed text before sending its own
    // request.
    panel.runTile(translate);

    ASSERT_EQ(service.callCount(), 2U);
    EXPECT_TRUE(service.call(0).cancelled);
    EXPECT_FALSE(service.call(1).cancelled);
    EXPECT_EQ(panel.state(), PanelState::loading());
    EXPECT_TRUE(panel.streamingText().isEmpty());

    // Pieces and the outcome from the cancelled call are ignored. This includes an error that
    // arrives after the second call has already succeeded.
    service.call(0).sendDelta(u" late"_s);
    service.call(0).finish(u"short"_s);
    EXPECT_TRUE(panel.streamingText().isEmpty());
    EXPECT_EQ(panel.state(), PanelState::loading());

    service.call(1).sendDelta(u"Text"_s);
    service.call(1).finish(u"Text"_s);
    service.call(0).finish(AIServiceError::networkError(u"gone"_s));
    EXPECT_EQ(panel.state(), PanelState::suggestion());
    EXPECT_EQ(panel.resultText(), u"Text"_s);
    EXPECT_EQ(titleOf(panel.activeTile()), u"German"_s);
}

struct ResultHighlightCase {
    const char *name;
    QString action;
    QString selection;
    QString result;
    QList<ProofreadDiff::TextRange> highlights;
};

class ResultHighlights : public PanelViewModelTest, public ::testing::WithParamInterface<ResultHighlightCase> {};

TEST_P(ResultHighlights, AreSetForProofreadingOnlyAndBeforeTheSuggestionShows)
{
    // The count is read from inside stateChanged, which proves the highlights are set before the
    // state turns to suggestion.
    const ResultHighlightCase &c = GetParam();
    PanelViewModel &panel = open(c.selection);
    std::optional<qsizetype> countWhenShown;
    QObject::connect(&panel, &PanelViewModel::stateChanged, &panel, [&] {
        if (panel.state() == PanelState::suggestion())
            countWhenShown = panel.proofreadCorrectionCount();
    });
    panel.runTile(makeTile(u"Tool"_s, c.action, 0));
    service.lastCall().finish(c.result);

    EXPECT_EQ(panel.state(), PanelState::suggestion());
    EXPECT_EQ(panel.proofreadHighlights().value_or(QList<ProofreadDiff::TextRange>()), c.highlights);
    // With no corrections the highlights are nullopt, not an empty list.
    EXPECT_EQ(panel.proofreadHighlights().has_value(), !c.highlights.isEmpty());
    EXPECT_EQ(countWhenShown, c.highlights.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResultHighlights,
    ::testing::Values(ResultHighlightCase{"ProofreadWithCorrections",
                                          u"proofread"_s,
                                          u"teh cat sat on teh mat"_s,
                                          u"the cat sat on the mat"_s,
                                          {{0, 3}, {15, 3}}},
                      ResultHighlightCase{"ProofreadUnchanged", u"proofread"_s, u"the cat sat"_s, u"the cat sat"_s, {}},
                      ResultHighlightCase{
                          "OtherToolWithChanges", u"concise"_s, u"teh cat sat"_s, u"the cat sat"_s, {}}),
    caseName);

TEST_F(PanelViewModelTest, StartingAgainClearsTheHighlightsOfTheLastResult)
{
    PanelViewModel &panel = open(u"teh cat"_s);
    panel.runTile(proofread);
    service.lastCall().finish(u"the cat"_s);
    ASSERT_EQ(panel.proofreadCorrectionCount(), 1);

    // Running again clears the last result's highlights, count and text before the new result
    // arrives.
    panel.runTile(proofread);

    EXPECT_FALSE(panel.proofreadHighlights());
    EXPECT_EQ(panel.proofreadCorrectionCount(), 0);
    EXPECT_TRUE(panel.resultText().isEmpty());
}

// Which request each kind of tool becomes, and which tile is active while it runs.
struct RouteCase {
    const char *name;
    std::function<void(PanelViewModel &)> run;
    RewriteRequest expected;
    QString activeTitle;
};

class Routes : public PanelViewModelTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routes, SendTheirFieldsAndMarkTheirTile)
{
    PanelViewModel &panel = open(u" Hi there \n"_s);
    GetParam().run(panel);

    EXPECT_EQ(lastRequestBody(), GetParam().expected.body());
    EXPECT_EQ(service.callCount(), 1U);
    EXPECT_EQ(panel.state(), PanelState::loading());
    EXPECT_EQ(titleOf(panel.activeTile()), GetParam().activeTitle);
}

AITile customPromptTile(std::optional<QStringList> actionCodes)
{
    // The action is "custom_" followed by a fresh uuid. The surrounding spaces in the prompt check
    // that the instruction is trimmed.
    AITile tile = makeTile(u"Rhymes"_s, u"custom_"_s + QUuid::createUuid().toString(QUuid::WithoutBraces), 9);
    tile.prompt = u" Make it rhyme \n"_s;
    tile.actionCodes = std::move(actionCodes);
    tile.sourceLanguage = u"en"_s;
    return tile;
}

AITile olderPromptTile()
{
    // This tile has no action, only a prompt, so it runs as a composed instruction under
    // "command".
    AITile tile = makeTile(u"Pirate"_s, std::nullopt, 9);
    tile.prompt = u"Talk like a pirate"_s;
    return tile;
}

model::LibraryPrompt libraryPrompt(std::optional<QString> action)
{
    // The result is a prompt named "Library tool" with the icon "leaf". Only the action varies
    // between cases.
    return {u"Library tool"_s, u"Write it as a haiku"_s, u"leaf"_s, u"Poetry"_s, u"Creative"_s, std::move(action)};
}

// The placeholder %1 is filled with the trimmed instruction. The selection is appended unchanged,
// with its spaces and newline.
const QString kComposed = u"Apply the instruction to the following text.\n\nInstruction:\n%1\n\nText:\n Hi there \n"_s;

INSTANTIATE_TEST_SUITE_P(
    Table, Routes,
    ::testing::Values(
        RouteCase{"BuiltInTile", [](PanelViewModel &p) { p.runTile(makeTile(u"Shorter"_s, u"shorter"_s, 9)); },
                  requestOf(u" Hi there \n"_s, u"shorter"_s), u"Shorter"_s},
        RouteCase{"AskAITileWithItsAction",
                  [](PanelViewModel &p) { p.runTile(makeTile(u"Ask AI"_s, u"command"_s, 9)); },
                  requestOf(u" Hi there \n"_s, u"command"_s), u"Ask AI"_s},
        RouteCase{"CustomPromptTileWithTransformations",
                  [](PanelViewModel &p) { p.runTile(customPromptTile(QStringList{u"translate_de"_s})); },
                  customPromptRequestOf(u" Hi there \n"_s, u"Make it rhyme"_s, {u"translate_de"_s}, u"en"_s),
                  u"<none>"_s},
        RouteCase{"CustomPromptTileWithoutTransformations",
                  [](PanelViewModel &p) { p.runTile(customPromptTile(QStringList{})); },
                  requestOf(kComposed.arg(u"Make it rhyme"_s), u"command"_s), u"<none>"_s},
        RouteCase{"OlderPromptTile", [](PanelViewModel &p) { p.runTile(olderPromptTile()); },
                  requestOf(kComposed.arg(u"Talk like a pirate"_s), u"command"_s), u"<none>"_s},
        RouteCase{"CustomPromptWithoutInstruction",
                  [](PanelViewModel &p) { p.runCustomPrompt(u"  "_s, {u"fix_grammar"_s}, std::nullopt); },
                  customPromptRequestOf(u" Hi there \n"_s, std::nullopt, {u"fix_grammar"_s}, std::nullopt),
                  u"<none>"_s},
        RouteCase{"LibraryPromptWithItsOwnAction",
                  [](PanelViewModel &p) { p.runLibraryPrompt(libraryPrompt(u"haiku"_s)); },
                  requestOf(u" Hi there \n"_s, u"haiku"_s), u"Library tool"_s},
        RouteCase{"LibraryPromptForAskAI", [](PanelViewModel &p) { p.runLibraryPrompt(libraryPrompt(u"command"_s)); },
                  requestOf(kComposed.arg(u"Write it as a haiku"_s), u"command"_s), u"<none>"_s},
        RouteCase{"LibraryPromptWithoutAction",
                  [](PanelViewModel &p) { p.runLibraryPrompt(libraryPrompt(std::nullopt)); },
                  requestOf(kComposed.arg(u"Write it as a haiku"_s), u"command"_s), u"<none>"_s}),
    caseName);

// The prompt runs as a tile of its own in grey #808080, with the prompt's icon, and that tile is
// the one that pulses.
TEST_F(PanelViewModelTest, ALibraryPromptRunsAsAGreyTileOfItsOwn)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runLibraryPrompt(libraryPrompt(u"haiku"_s));

    ASSERT_TRUE(panel.activeTile());
    EXPECT_EQ(panel.activeTile()->color, u"#808080"_s);
    EXPECT_EQ(panel.activeTile()->icon, u"leaf"_s);
    EXPECT_EQ(panel.firingTileID(), panel.activeTile()->id);
}

TEST_F(PanelViewModelTest, ALibraryPromptRunsByTheNamesThatTellSearchResultsApart)
{
    const model::LibraryPrompt *prompt = model::libraryPromptForAction(u"proofread"_s);
    ASSERT_TRUE(prompt);
    PanelViewModel &panel = open(u"text"_s);

    // The category, subcategory and name together pick one catalogue entry. The call returns true
    // when it runs.
    EXPECT_TRUE(panel.runLibraryPromptNamed(prompt->categoryName, prompt->subcategory, prompt->name));
    EXPECT_EQ(lastRequestBody(), requestOf(u"text"_s, u"proofread"_s).body());
    EXPECT_EQ(titleOf(panel.activeTile()), prompt->name);
}

TEST_F(PanelViewModelTest, ALibraryPromptThatIsNotInTheCatalogueRunsNothing)
{
    const model::LibraryPrompt *prompt = model::libraryPromptForAction(u"proofread"_s);
    ASSERT_TRUE(prompt);
    PanelViewModel &panel = open(u"text"_s);
    LogCapture log("quillmere.panel", QtWarningMsg);

    // A subcategory the catalogue lacks returns false, sends nothing, leaves the panel on the
    // tiles and logs one warning.
    EXPECT_FALSE(panel.runLibraryPromptNamed(prompt->categoryName, u"Elsewhere"_s, prompt->name));
    EXPECT_EQ(service.callCount(), 0U);
    EXPECT_EQ(panel.state(), PanelState::tiles());
    EXPECT_EQ(log.countContaining(u"no library prompt"_s), 1);
}

// Custom prompts run from the views by their id, as a search result or library row runs them.
struct CustomPromptIdCase {
    const char *name;
    QUuid id;
    bool found;
    QByteArray body; // of the request; empty: none
};

// These are fixed ids, so the table rows can name the prompts before the fixture stores them.
const QUuid kTranslatingPromptId{u"11111111-2222-3333-4444-555555555555"_s};
const QUuid kPlainPromptId{u"66666666-7777-8888-9999-000000000000"_s};

class CustomPromptsById : public PanelViewModelTest, public ::testing::WithParamInterface<CustomPromptIdCase> {
protected:
    CustomPromptsById()
    {
        model::CustomPrompt translating;
        translating.id = kTranslatingPromptId;
        translating.name = u"German rhymes"_s;
        translating.prompt = u"Make it rhyme"_s;
        translating.actionCodes = QStringList{u"translate_de"_s};
        translating.sourceLanguage = u"en"_s;
        model::CustomPrompt plain;
        plain.id = kPlainPromptId;
        plain.name = u"Pirate"_s;
        plain.prompt = u"Talk like a pirate"_s;
        // An empty code list, unlike no list, is what makes the prompt run as a composed
        // instruction.
        plain.actionCodes = QStringList{};
        store.setCustomPrompts({translating, plain});
    }
};

TEST_P(CustomPromptsById, RunWithTheirTransformationsOrAsAnInstruction)
{
    PanelViewModel &panel = open(u"Hi there"_s);
    LogCapture log("quillmere.panel", QtWarningMsg);

    EXPECT_EQ(panel.runCustomPromptWithId(GetParam().id), GetParam().found);
    // When no call was made, the body compared is empty, which matches the Unknown row.
    EXPECT_EQ(service.callCount() == 0 ? QByteArray() : lastRequestBody(), GetParam().body);
    EXPECT_EQ(log.countContaining(u"no custom prompt"_s), GetParam().found ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CustomPromptsById,
    ::testing::Values(
        CustomPromptIdCase{
            "WithTransformations", kTranslatingPromptId, true,
            customPromptRequestOf(u"Hi there"_s, u"Make it rhyme"_s, {u"translate_de"_s}, u"en"_s).body()},
        CustomPromptIdCase{"WithoutTransformations", kPlainPromptId, true,
                           requestOf(u"Apply the instruction to the following text.\n\nInstruction:\nTalk like a "
                                     u"pirate\n\nText:\nHi there"_s,
                                     u"command"_s)
                               .body()},
        CustomPromptIdCase{"Unknown", QUuid(u"abababab-abab-abab-abab-abababababab"_s), false, {}}),
    caseName);

struct InstructionCase {
    const char *name;
    QString selection;
    QString prompt;
};

class AskAI : public PanelViewModelTest, public ::testing::WithParamInterface<InstructionCase> {};

TEST_P(AskAI, SendsTheTrimmedInstructionAloneOrComposedWithTheSelection)
{
    // A selection of only whitespace counts as none, so the trimmed instruction is sent alone.
    // Otherwise it is composed with the untrimmed selection.
    PanelViewModel &panel = open(GetParam().selection);
    panel.runInstruction(u"  Make it formal \n"_s);

    EXPECT_EQ(lastRequestBody(), requestOf(GetParam().prompt, u"command"_s).body());
    EXPECT_EQ(panel.state(), PanelState::loading());
    EXPECT_EQ(titleOf(panel.activeTile()), u"<none>"_s);
    // An instruction leaves no active tile, so the label falls back to "Working…".
    EXPECT_EQ(panel.progressLabel(), u"Working…"_s);
}

INSTANTIATE_TEST_SUITE_P(Table, AskAI,
                         ::testing::Values(InstructionCase{"WithoutSelection", u" \n\t"_s, u"Make it formal"_s},
                                           InstructionCase{
                                               "WithSelection", u" hey you \n"_s,
                                               u"Apply the instruction to the following text.\n\nInstruction:\nMake it "
                                               u"formal\n\nText:\n hey you \n"_s}),
                         caseName);

TEST_F(PanelViewModelTest, AnEmptyInstructionShowsItsMessageAndLeavesTheRunningRequestAlone)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    // An empty instruction shows its error but does not cancel the call already running.
    panel.runInstruction(u" \n "_s);

    EXPECT_EQ(panel.state(), PanelState::error(u"Describe the change you want."_s));
    ASSERT_EQ(service.callCount(), 1U);
    EXPECT_FALSE(service.lastCall().cancelled);

    service.lastCall().sendDelta(u"Text"_s);
    service.lastCall().finish(u"Text"_s);
    EXPECT_EQ(panel.streamingText(), u"Text"_s);
    // The earlier call's result still lands and replaces the error with the suggestion.
    EXPECT_EQ(panel.state(), PanelState::suggestion());
}

// --- Permission and missing text -----------------------------------------------------------------

struct GuardCase {
    const char *name;
    std::function<void(PanelViewModel &)> run;
};

class WithoutAccessibility : public PanelViewModelTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(WithoutAccessibility, EveryToolAsksForThePermissionAndSendsNothing)
{
    // Without this permission, no tool may send anything.
    accessibility.readsAndSendsKeys = false;
    PanelViewModel &panel = open(u"text"_s);
    GetParam().run(panel);

    EXPECT_TRUE(panel.showPermissionOverlay());
    EXPECT_EQ(service.callCount(), 0U);
    EXPECT_EQ(panel.state(), PanelState::tiles());
    // The opening tile stays active and no pulse starts, because the run stops before marking its
    // tile.
    EXPECT_EQ(titleOf(panel.activeTile()), u"Proofread"_s);
    EXPECT_FALSE(panel.firingTileID());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithoutAccessibility,
    ::testing::Values(
        GuardCase{"Tile", [](PanelViewModel &p) { p.runTile(makeTile(u"X"_s, u"concise"_s, 9)); }},
        GuardCase{"Instruction", [](PanelViewModel &p) { p.runInstruction(u"formal"_s); }},
        GuardCase{"EmptyInstruction", [](PanelViewModel &p) { p.runInstruction(u""_s); }},
        GuardCase{"CustomPrompt", [](PanelViewModel &p) { p.runCustomPrompt(u"rhyme"_s, {u"x"_s}, std::nullopt); }},
        GuardCase{"LibraryPrompt", [](PanelViewModel &p) { p.runLibraryPrompt(libraryPrompt(u"haiku"_s)); }}),
    caseName);

class WithoutText : public PanelViewModelTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(WithoutText, ToolsThatNeedTextShowTheNoTextNotice)
{
    // A selection of only whitespace counts as no text. Instructions are absent from this table
    // because they can run alone.
    PanelViewModel &panel = open(u" \n"_s);
    GetParam().run(panel);

    EXPECT_TRUE(panel.showNoTextOverlay());
    EXPECT_EQ(service.callCount(), 0U);
    EXPECT_EQ(panel.state(), PanelState::tiles());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithoutText,
    ::testing::Values(
        GuardCase{"BuiltInTile", [](PanelViewModel &p) { p.runTile(makeTile(u"X"_s, u"concise"_s, 9)); }},
        GuardCase{"CustomPromptTile", [](PanelViewModel &p) { p.runTile(customPromptTile(QStringList{u"x"_s})); }},
        GuardCase{"LibraryPrompt", [](PanelViewModel &p) { p.runLibraryPrompt(libraryPrompt(u"haiku"_s)); }}),
    caseName);

// --- While the selection is still being copied ---------------------------------------------------

TEST_F(PanelViewModelTest, ATilePressedDuringCaptureIsMarkedAtOnceAndRunsOnTheCapturedText)
{
    // The panel opens with no text, still capturing the selection.
    PanelViewModel &panel = open(u""_s, true);
    panel.runTile(concise);

    EXPECT_EQ(service.callCount(), 0U);
    EXPECT_EQ(panel.state(), PanelState::tiles());
    // The pressed tile is marked active and firing at once but not sent. No notice shows while the
    // capture may still bring text.
    EXPECT_EQ(titleOf(panel.activeTile()), u"Concise"_s);
    EXPECT_EQ(panel.firingTileID(), concise.id);
    EXPECT_FALSE(panel.showNoTextOverlay());

    // The capture ends and the pending tile runs on the copied text.
    panel.selectionCaptured(u"copied text"_s);

    EXPECT_FALSE(panel.isCapturingSelection());
    EXPECT_EQ(lastRequestBody(), requestOf(u"copied text"_s, u"concise"_s).body());
    EXPECT_EQ(panel.state(), PanelState::loading());
}

TEST_F(PanelViewModelTest, ATilePressedDuringACaptureThatFindsNothingIsUnmarkedAndTheNoticeShows)
{
    PanelViewModel &panel = open(u""_s, true);
    panel.runTile(concise);
    // A capture of only whitespace drops the pending tile and shows the no-text notice.
    panel.selectionCaptured(u" \n"_s);

    EXPECT_EQ(service.callCount(), 0U);
    EXPECT_EQ(titleOf(panel.activeTile()), u"<none>"_s);
    EXPECT_TRUE(panel.showNoTextOverlay());
    EXPECT_FALSE(panel.isCapturingSelection());
}

TEST_F(PanelViewModelTest, ACustomPromptDoesNotWaitForTheCapture)
{
    PanelViewModel &panel = open(u""_s, true);
    panel.runTile(customPromptTile(QStringList{u"translate_de"_s}));
    // A custom prompt tile does not wait for the capture. It shows the notice at once, and text
    // captured later does not run it.
    EXPECT_TRUE(panel.showNoTextOverlay());

    panel.selectionCaptured(u"copied text"_s);
    EXPECT_EQ(service.callCount(), 0U);
}

TEST_F(PanelViewModelTest, ACaptureWithoutAPendingTileOnlyKeepsTheText)
{
    PanelViewModel &panel = open(u""_s, true);
    // Captured text with nothing pending is kept for the next run.
    panel.selectionCaptured(u"copied text"_s);
    EXPECT_EQ(service.callCount(), 0U);
    EXPECT_EQ(panel.state(), PanelState::tiles());

    panel.runTile(concise);
    EXPECT_EQ(lastRequestBody(), requestOf(u"copied text"_s, u"concise"_s).body());
}

// --- Failures ------------------------------------------------------------------------------------

struct FailureCase {
    const char *name;
    AIServiceError error;
    QString message;
};

class Failures : public PanelViewModelTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, ShowThePanelsOwnMessageAndCountNoGeneration)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    service.lastCall().sendDelta(u"Te"_s);
    service.lastCall().finish(GetParam().error);

    // Each error kind maps to one of the panel's own messages. A plain or timed-out network error
    // share one message, and an invalid response shares its message with no suggestions.
    EXPECT_EQ(panel.state(), PanelState::error(GetParam().message));
    // The text streamed before the failure stays, while there is no result.
    EXPECT_EQ(panel.streamingText(), u"Te"_s);
    EXPECT_TRUE(panel.resultText().isEmpty());
    // A failed run is not counted as a generation.
    EXPECT_EQ(preferences.integer(u"totalGenerationCount"_s), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    ::testing::Values(FailureCase{"Network", AIServiceError::networkError(u"Host unreachable"_s),
                                  u"Couldn't reach the server. Check your internet connection and try again."_s},
                      FailureCase{"NetworkTimeout", AIServiceError::networkError(u"Timed out"_s, true),
                                  u"Couldn't reach the server. Check your internet connection and try again."_s},
                      FailureCase{"InvalidResponse", AIServiceError::invalidResponse(),
                                  u"The AI couldn't generate a result. Try again, or rephrase your request."_s},
                      FailureCase{"NoSuggestions", AIServiceError::noSuggestions(),
                                  u"The AI couldn't generate a result. Try again, or rephrase your request."_s},
                      FailureCase{"Server", AIServiceError::serverError(u"quota exceeded"_s),
                                  u"The service is having trouble right now. Please try again in a moment."_s}),
    caseName);

// --- Insert, copy, dismiss -----------------------------------------------------------------------

struct ResultTextCase {
    const char *name;
    QStringList pieces;
    std::optional<backend::RewriteResult> outcome; // none: still loading
    QString handedOver;                            // empty: nothing is handed over
};

class ResultText : public PanelViewModelTest, public ::testing::WithParamInterface<ResultTextCase> {
protected:
    // With no outcome the call is left open, so the panel is still loading.
    PanelViewModel &runToThePoint()
    {
        PanelViewModel &panel = open(u"text"_s);
        panel.runTile(concise);
        for (const QString &piece : GetParam().pieces)
            service.lastCall().sendDelta(piece);
        if (GetParam().outcome)
            service.lastCall().finish(*GetParam().outcome);
        return panel;
    }
};

TEST_P(ResultText, IsWhatInsertHandsOver)
{
    PanelViewModel &panel = runToThePoint();
    QStringList confirmed;
    QObject::connect(&panel, &PanelViewModel::confirmRequested, &panel,
                     [&](const QString &text) { confirmed.append(text); });
    panel.confirmResult();

    // While loading, the streamed text is handed over, and with nothing streamed nothing is. After
    // a failure, the text streamed before it is handed over.
    EXPECT_EQ(confirmed, GetParam().handedOver.isEmpty() ? QStringList() : QStringList{GetParam().handedOver});
}

TEST_P(ResultText, IsWhatCopyPutsOnTheClipboardAsTheUsersOwn)
{
    PanelViewModel &panel = runToThePoint();
    // The clipboard first holds earlier text, so a copy with nothing to copy must leave that text
    // in place.
    clipboard.copyTextFromOutside(u"earlier"_s);
    panel.copyResult();

    const QString expected = GetParam().handedOver.isEmpty() ? u"earlier"_s : GetParam().handedOver;
    EXPECT_EQ(clipboard.contents(), platform::ClipboardContents{platform::plainTextFormat(expected)});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResultText,
    ::testing::Values(ResultTextCase{"WhileLoadingWithNothingYet", {}, std::nullopt, u""_s},
                      ResultTextCase{"WhileLoadingWithPieces", {u"Par"_s, u"tial"_s}, std::nullopt, u"Partial"_s},
                      ResultTextCase{"TheResult", {u"Fi"_s}, u"Final"_s, u"Final"_s},
                      ResultTextCase{"AFailureAfterPieces", {u"Par"_s}, AIServiceError::noSuggestions(), u"Par"_s}),
    caseName);

TEST_F(PanelViewModelTest, DismissStopsTheRequestAndClosesThePanel)
{
    PanelViewModel &panel = open(u"text"_s);
    int dismissed = 0;
    QObject::connect(&panel, &PanelViewModel::dismissRequested, &panel, [&] { ++dismissed; });
    panel.runTile(concise);
    // Dismiss cancels the running call and asks once for the panel to close.
    panel.dismiss();

    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(service.lastCall().cancelled);
    service.lastCall().sendDelta(u"late"_s);
    service.lastCall().finish(u"late"_s);
    EXPECT_TRUE(panel.streamingText().isEmpty());
    // Late pieces and the result of the cancelled call change nothing, so the state stays loading.
    EXPECT_EQ(panel.state(), PanelState::loading());
}

struct ReleaseCase {
    const char *name;
    // This is a pointer to the member function to call, so one test body covers both operations.
    void (PanelViewModel::*operation)();
};

class ReleasedFromItsOwnSignal : public PanelViewModelTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The controller closes the panel, and releases this model, from its handler.
TEST_P(ReleasedFromItsOwnSignal, ThePanelStaysSound)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    service.lastCall().finish(u"Text"_s);
    int released = 0;
    const auto release = [&] {
        // Resetting the pointer destroys the model while it is still inside its own signal, as the
        // controller does.
        viewModel.reset();
        ++released;
    };
    QObject::connect(&panel, &PanelViewModel::confirmRequested, &panel, release);
    QObject::connect(&panel, &PanelViewModel::dismissRequested, &panel, release);

    (panel.*GetParam().operation)();

    EXPECT_EQ(released, 1);
    EXPECT_FALSE(viewModel);
    // Delivering posted events after the release checks that nothing queued by the destroyed model
    // runs against it.
    turnEventLoop();
}

INSTANTIATE_TEST_SUITE_P(Table, ReleasedFromItsOwnSignal,
                         ::testing::Values(ReleaseCase{"Insert", &PanelViewModel::confirmResult},
                                           ReleaseCase{"Escape", &PanelViewModel::dismiss}),
                         caseName);

// --- Moving through the tiles --------------------------------------------------------------------

struct MoveCase {
    const char *name;
    std::optional<int> from; // index into the listed tiles; none: no active tile
    bool down;
    QString to;
};

class Moves : public PanelViewModelTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, StepThroughTheListedTilesAndWrap)
{
    PanelViewModel &panel = open(u"text"_s);
    const MoveCase &c = GetParam();
    // The active tile is chosen by its index among the listed tools, or no tile is active.
    panel.setActiveTile(c.from ? std::optional(panel.panelTiles().at(*c.from)) : std::nullopt);
    c.down ? panel.moveSelectionDown() : panel.moveSelectionUp();

    EXPECT_EQ(titleOf(panel.activeTile()), c.to);
}

// Moves wrap at both ends. With no active tile, down goes to the first tool and up to the last.
INSTANTIATE_TEST_SUITE_P(Table, Moves,
                         ::testing::Values(MoveCase{"DownFromTheFirst", 0, true, u"Concise"_s},
                                           MoveCase{"DownFromTheLast", 2, true, u"Proofread"_s},
                                           MoveCase{"DownWithNone", std::nullopt, true, u"Proofread"_s},
                                           MoveCase{"UpFromTheMiddle", 1, false, u"Proofread"_s},
                                           MoveCase{"UpFromTheFirst", 0, false, u"German"_s},
                                           MoveCase{"UpWithNone", std::nullopt, false, u"German"_s}),
                         caseName);

TEST_F(PanelViewModelTest, MovesFromATileOutsideTheListStartAtItsEnds)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runLibraryPrompt(libraryPrompt(u"haiku"_s));
    // The library prompt's own tile is not listed, so moving up starts from the end of the list.
    panel.moveSelectionUp();
    EXPECT_EQ(titleOf(panel.activeTile()), u"German"_s);
}

TEST_F(PanelViewModelTest, MovesDoNothingWithoutListedTiles)
{
    store.setGroups({});
    PanelViewModel &panel = open(u"text"_s);
    // An active tile that is not listed does not move when the list is empty.
    panel.setActiveTile(concise);
    panel.moveSelectionDown();
    EXPECT_EQ(titleOf(panel.activeTile()), u"Concise"_s);
}

// --- Progress label ------------------------------------------------------------------------------

struct LabelCase {
    const char *name;
    std::optional<QString> action; // of the active tile
    bool hasActiveTile;
    QString label;
};

class ProgressLabel : public PanelViewModelTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ProgressLabel, NamesWhatTheActiveToolDoes)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.setActiveTile(GetParam().hasActiveTile ? std::optional(makeTile(u"T"_s, GetParam().action, 0))
                                                 : std::nullopt);
    EXPECT_EQ(panel.progressLabel(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressLabel,
    ::testing::Values(LabelCase{"DualTranslation", u"translate_de_dual"_s, true, u"Translating…"_s},
                      LabelCase{"TranslationBeforeSummary", u"summarize_translated"_s, true, u"Translating…"_s},
                      LabelCase{"Summary", u"summarize_bullets"_s, true, u"Summarizing…"_s},
                      LabelCase{"Proofread", u"proofread"_s, true, u"Proofreading…"_s},
                      LabelCase{"ProofreadIsExact", u"proofread_strict"_s, true, u"Rewriting…"_s},
                      LabelCase{"AskAI", u"command"_s, true, u"Working…"_s},
                      LabelCase{"TileWithoutAction", std::nullopt, true, u"Working…"_s},
                      LabelCase{"NoActiveTile", std::nullopt, false, u"Working…"_s},
                      LabelCase{"AnyOtherTool", u"concise"_s, true, u"Rewriting…"_s}),
    caseName);

// --- Press pulse ---------------------------------------------------------------------------------

TEST_F(PanelViewModelTest, ThePressPulseEndsAfterAQuarterSecond)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    // After 249 ms the tile is still firing, and the 250th millisecond ends the pulse.
    clock.advance(249ms);
    EXPECT_EQ(panel.firingTileID(), concise.id);
    clock.advance(1ms);
    EXPECT_FALSE(panel.firingTileID());
}

TEST_F(PanelViewModelTest, AnOlderPulseDoesNotEndTheNextTilesPulse)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    clock.advance(200ms);
    panel.runTile(translate);
    // At 300 ms the first press's quarter second has passed, yet the second tile, pressed at 200
    // ms, is still firing.
    clock.advance(100ms);
    EXPECT_EQ(panel.firingTileID(), translate.id);
    // The second pulse ends at 450 ms, a quarter second after its own press.
    clock.advance(150ms);
    EXPECT_FALSE(panel.firingTileID());
}

TEST_F(PanelViewModelTest, PressingTheSameTileAgainEndsItsPulseOnTheNextTurn)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    clock.advance(100ms);
    panel.runTile(concise);
    EXPECT_EQ(panel.firingTileID(), concise.id);
    // Advancing by zero runs what is due now, which ends the repeated pulse. One scheduled task is
    // still pending on the fake clock afterwards.
    clock.advance(0ms);
    EXPECT_FALSE(panel.firingTileID());
    EXPECT_EQ(clock.pendingTaskCount(), 1U);
}

// --- State signal for the controller ------------------------------------------------------------

TEST_F(PanelViewModelTest, TheSettledStateComesOnALaterTurnForEveryChange)
{
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    // The settled state is posted, not sent during the change.
    EXPECT_TRUE(settledStates.empty());
    turnEventLoop();
    EXPECT_EQ(settledStates, std::vector{PanelState::loading()});

    // Each change is delivered separately, even loading followed by loading again.
    panel.runTile(proofread);
    service.lastCall().finish(AIServiceError::invalidResponse());
    EXPECT_EQ(settledStates.size(), 1U);
    turnEventLoop();
    EXPECT_EQ(
        settledStates,
        (std::vector{PanelState::loading(), PanelState::loading(),
                     PanelState::error(u"The AI couldn't generate a result. Try again, or rephrase your request."_s)}));
}

TEST_F(PanelViewModelTest, TheSettledStateIsNotDeliveredOnceThePanelIsGone)
{
    open(u"text"_s).runTile(concise);
    // Releasing the model before the next turn means its queued settled state is never delivered.
    viewModel.reset();
    turnEventLoop();
    EXPECT_TRUE(settledStates.empty());
}

// --- Counting generations ------------------------------------------------------------------------

TEST_F(PanelViewModelTest, ASuccessIsCountedBeforeAReviewIsConsidered)
{
    // Nine earlier generations over eight days: this success is the tenth, which makes a review due.
    preferences.setValue(u"totalGenerationCount"_s, 9);
    // The first use was eight days ago.
    preferences.setValue(u"firstUseDate"_s, clock.now().addDays(-8));
    PanelViewModel &panel = open(u"text"_s);
    panel.runTile(concise);
    service.lastCall().finish(u"Text"_s);

    EXPECT_EQ(preferences.integer(u"totalGenerationCount"_s), 10);
    // The count reaches ten before the review check, and the review date is set to the clock's
    // now.
    EXPECT_EQ(preferences.date(u"lastReviewPromptDate"_s), clock.now());
}

// --- What the views read -------------------------------------------------------------------------

TEST_F(PanelViewModelTest, AViewRunsATileByItsRowAndARowOutOfRangeRunsNothing)
{
    PanelViewModel &panel = open(u"teh cat"_s);
    // Both -1 and one past the last row are out of range and leave the panel on the tiles.
    for (const int row : {-1, int(panel.panelTiles().size())}) {
        panel.runTileAt(row);
        EXPECT_EQ(panel.state(), PanelState::tiles()) << row;
    }
    panel.runTileAt(1);
    EXPECT_EQ(panel.state(), PanelState::loading());
    EXPECT_EQ(titleOf(panel.activeTile()), titleOf(panel.panelTiles().at(1)));
}

TEST_F(PanelViewModelTest, OptionalValuesReachTheViewsAsNullOrTheirValue)
{
    PanelViewModel &panel = open(u"teh cat"_s);
    // Empty optionals read as null QVariants through the property system.
    EXPECT_TRUE(panel.property("firingTileID").isNull());
    EXPECT_TRUE(panel.property("proofreadHighlights").isNull());
    EXPECT_TRUE(panel.property("tilesPaneWidth").isNull());

    panel.runTile(proofread);
    service.lastCall().finish(u"the cat"_s);
    // The phase property carries the state's Kind.
    EXPECT_EQ(panel.property("phase").value<PanelState::Kind>(), PanelState::Kind::Suggestion);
    EXPECT_EQ(panel.property("firingTileID").value<QUuid>(), proofread.id);
    EXPECT_EQ(panel.property("activeTile").value<AITile>().id, proofread.id);
    const QVariantList highlights = panel.property("proofreadHighlights").toList();
    ASSERT_EQ(highlights.size(), 1);
    // Each highlight reaches the views as a map with its location, its length and the original
    // text.
    EXPECT_EQ(highlights.first().toMap(),
              (QVariantMap{{u"location"_s, 0}, {u"length"_s, 3}, {u"original"_s, u"teh"_s}}));

    ASSERT_TRUE(panel.setProperty("tilesPaneWidth", 264.0));
    EXPECT_EQ(panel.tilesPaneWidth(), 264.0);
    // Writing a null QVariant clears the optional width. The same holds for activeTile below.
    ASSERT_TRUE(panel.setProperty("tilesPaneWidth", QVariant()));
    EXPECT_FALSE(panel.tilesPaneWidth());
    ASSERT_TRUE(panel.setProperty("activeTile", QVariant()));
    EXPECT_FALSE(panel.activeTile());
}

} // namespace
