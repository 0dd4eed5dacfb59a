/*
 * Drives the panel by turning tile presses, library prompts, instructions and custom prompts into
 * rewrite requests. It streams their text and publishes state, result, overlays and flags to the
 * views through change signals. Each run first passes canReadAndSendKeysOrAsk, then enterLoading,
 * which cancels any running request and resets the result, the streamed text and the highlights,
 * then startRequest. startRequest's callbacks check a generation counter, so a cancelled or
 * superseded stream cannot write into the model. finishRequest turns the outcome into an error or
 * a suggestion. Setters share assign, which signals only on change, and the tile model mirrors the
 * active and firing marks.
 */
#include "PanelViewModel.h"

#include "PanelLogging.h"
#include "PanelRequests.h"

#include "model/AppStore.h"
#include "platform/Accessibility.h"
#include "platform/Clipboard.h"
#include "text/Translation.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillmere::panel {

namespace {
// How long a pressed tile stays marked for the views' press animation.
constexpr std::chrono::milliseconds kPulseDuration{250};
} // namespace

// Compares first, so setting an equal value emits nothing; the change signal is passed as a
// member-function pointer.
template <typename T> void PanelViewModel::assign(T &field, T value, void (PanelViewModel::*changed)())
{
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT(this->*changed)();
}

PanelViewModel::PanelViewModel(Services services, QString selectedText, bool isCapturingSelection, QObject *parent)
    : QObject(parent), m_rewriteService(services.rewriteService), m_store(services.store),
      m_accessibility(services.accessibility), m_clipboard(services.clipboard), m_clock(services.clock),
      m_backendReach(services.backendReach), m_tileModel(services.store, this), m_selectedText(std::move(selectedText)),
      m_isCapturingSelection(isCapturingSelection), m_streamedText(this)
{
    // The first listed tile starts active; an empty list leaves none.
    if (!panelTiles().isEmpty())
        setActiveTile(panelTiles().first());
    // canRetry is recomputed only on these two signals, so m_failureMayPass must be set before the
    // state changes, as enterLoading and finishRequest do.
    connect(this, &PanelViewModel::stateChanged, this, &PanelViewModel::updateCanRetry);
    connect(this, &PanelViewModel::activeTileChanged, this, &PanelViewModel::updateCanRetry);
}

// ---- Operations ------------------------------------------------------------------------------

void PanelViewModel::runTileAt(int row)
{
    const QList<model::AITile> &tiles = m_tileModel.tiles();
    // Out-of-range rows are ignored.
    if (row >= 0 && row < tiles.size())
        runTile(tiles.at(row));
}

void PanelViewModel::runTile(const model::AITile &tile)
{
    // Without the permission, only the permission overlay is raised and nothing else changes.
    if (!canReadAndSendKeysOrAsk())
        return;
    switch (routeFor(tile)) {
    case TileRoute::customPrompt:
        runCustomPrompt(tile.prompt, *tile.actionCodes, tile.sourceLanguage);
        return;
    case TileRoute::instruction:
        runInstruction(tile.prompt);
        return;
    case TileRoute::builtIn:
        break;
    }
    // A tile with the command action runs even when the selection is blank.
    if (!isBlank(m_selectedText) || tile.hasAction(u"command")) {
        enterLoading(tile);
        startRequest(builtInRequest(tile, m_selectedText),
                     tile.hasAction(u"proofread") ? std::optional(m_selectedText) : std::nullopt);
    } else if (m_isCapturingSelection) {
        // Shown as pressed now; it runs when the copied text arrives.
        m_pendingTile = tile;
        setActiveTile(tile);
        firePulse(tile.id);
    } else {
        // There is no selection and no capture under way that could still supply one.
        setShowNoTextOverlay(true);
    }
}

void PanelViewModel::runLibraryPrompt(const model::LibraryPrompt &prompt)
{
    // A prompt that yields a tile goes through runTile's routing and checks; any other prompt runs
    // its text as an instruction.
    if (const std::optional<model::AITile> tile = transientTile(prompt))
        runTile(*tile);
    else
        runInstruction(prompt.prompt);
}

bool PanelViewModel::runLibraryPromptNamed(const QString &categoryName, const QString &subcategory, const QString &name)
{
    // The first match across the categories wins; with no match, this logs a warning and returns
    // false.
    for (const model::LibraryCategory &category : model::libraryCategories()) {
        const auto found = std::ranges::find_if(category.prompts, [&](const model::LibraryPrompt &prompt) {
            return prompt.categoryName == categoryName && prompt.subcategory == subcategory && prompt.name == name;
        });
        if (found != category.prompts.end()) {
            runLibraryPrompt(*found);
            return true;
        }
    }
    qCWarning(lcPanel) << "no library prompt named" << categoryName << subcategory << name;
    return false;
}

void PanelViewModel::runInstruction(const QString &text)
{
    if (!canReadAndSendKeysOrAsk())
        return;
    // A blank instruction shows an error and sends no request.
    if (isBlank(text)) {
        setState(PanelState::error(QString::fromUtf16(emptyInstructionMessage)));
        return;
    }
    enterLoading(std::nullopt);
    // The trimmed instruction becomes failedInstruction if the request fails.
    startRequest(instructionRequest(text, m_selectedText), std::nullopt, text.trimmed());
}

void PanelViewModel::runCustomPrompt(const QString &text, const QStringList &actionCodes,
                                     const std::optional<QString> &sourceLanguage)
{
    if (!canReadAndSendKeysOrAsk())
        return;
    // Unlike a built-in tile, a custom prompt never waits for a running capture.
    if (isBlank(m_selectedText)) {
        setShowNoTextOverlay(true);
        return;
    }
    enterLoading(std::nullopt);
    startRequest(customPromptRequest(text, actionCodes, sourceLanguage, m_selectedText), std::nullopt);
}

bool PanelViewModel::runCustomPromptWithId(const QUuid &id)
{
    const model::CustomPrompt *found = m_store.customPrompt(id);
    if (found == nullptr) {
        qCWarning(lcPanel) << "no custom prompt with id" << id;
        return false;
    }
    // A copy: running may change the store's prompts.
    const model::CustomPrompt prompt = *found;
    // Runs as a custom prompt only when action codes are present and non-empty; otherwise the text
    // runs as an instruction.
    if (prompt.actionCodes && !prompt.actionCodes->isEmpty())
        runCustomPrompt(prompt.prompt, *prompt.actionCodes, prompt.sourceLanguage);
    else
        runInstruction(prompt.prompt);
    return true;
}

void PanelViewModel::selectionCaptured(const QString &text)
{
    // Stored even when no tile is pending, so later runs use it.
    m_selectedText = text;
    assign(m_isCapturingSelection, false, &PanelViewModel::isCapturingSelectionChanged);
    // Taken out before running, so the pending slot is empty whatever runTile then does.
    const std::optional<model::AITile> pending = std::exchange(m_pendingTile, std::nullopt);
    if (!pending)
        return;
    if (isBlank(text)) {
        // The tile shown as pressed while waiting loses its active mark.
        setActiveTile(std::nullopt);
        setShowNoTextOverlay(true);
    } else {
        runTile(*pending);
    }
}

void PanelViewModel::confirmResult()
{
    // Last: the receiver may release this model.
    if (const QString text = currentText(); !text.isEmpty())
        Q_EMIT confirmRequested(text);
}

void PanelViewModel::copyResult()
{
    // currentText prefers the final result and falls back to the streamed text while loading.
    if (const QString text = currentText(); !text.isEmpty()) {
        m_clipboard.writeString(text);
        Q_EMIT copied();
    }
}

void PanelViewModel::retry()
{
    // Reruns through runTile, so the permission and selection checks apply again.
    if (m_activeTile)
        runTile(*m_activeTile);
}

void PanelViewModel::dismiss()
{
    // Cancelled before the signal, so no stream callback lands after the dismissal is handled.
    cancelRunningRequest();
    Q_EMIT dismissRequested();
}

void PanelViewModel::moveSelectionDown()
{
    moveSelection(1);
}

void PanelViewModel::moveSelectionUp()
{
    moveSelection(-1);
}

QString PanelViewModel::connectionLabel() const
{
    // An unprotected connection gets an empty label, and an empty symbol below.
    switch (m_backendReach) {
    case backend::BackendReach::encrypted:
        return Quillmere::tr("Encrypted");
    case backend::BackendReach::thisComputer:
        return Quillmere::tr("On this computer");
    case backend::BackendReach::unprotected:
        break;
    }
    return {};
}

QString PanelViewModel::connectionSymbol() const
{
    switch (m_backendReach) {
    case backend::BackendReach::encrypted:
        return u"lock.fill"_s;
    case backend::BackendReach::thisComputer:
        return u"desktopcomputer"_s;
    case backend::BackendReach::unprotected:
        break;
    }
    return {};
}

QString PanelViewModel::progressLabel() const
{
    // No active tile, or a tile without an action, counts as command. Substring tests come first,
    // so any code containing "translat" or "summar" matches; proofread and command must match
    // exactly, and anything else counts as rewriting.
    const QString code = m_activeTile && m_activeTile->action ? *m_activeTile->action : u"command"_s;
    if (code.contains("translat"_L1))
        return Quillmere::tr("Translating…");
    if (code.contains("summar"_L1))
        return Quillmere::tr("Summarizing…");
    if (code == "proofread"_L1)
        return Quillmere::tr("Proofreading…");
    if (code == "command"_L1)
        return Quillmere::tr("Working…");
    return Quillmere::tr("Rewriting…");
}

// ---- Requests --------------------------------------------------------------------------------

bool PanelViewModel::canReadAndSendKeysOrAsk()
{
    if (m_accessibility.canReadAndSendKeys())
        return true;
    setShowPermissionOverlay(true);
    return false;
}

void PanelViewModel::cancelRunningRequest()
{
    // With nothing running, the generation stays as it is.
    if (!m_streamTask)
        return;
    m_streamTask->cancel();
    m_streamTask.reset();
    // Bumping the generation makes any callback of the cancelled stream that still arrives fail
    // its check.
    ++m_streamGeneration;
}

void PanelViewModel::enterLoading(const std::optional<model::AITile> &tile)
{
    cancelRunningRequest();
    setActiveTile(tile);
    if (tile)
        firePulse(tile->id);
    // Reset before the state changes, so updateCanRetry sees the fresh value.
    m_failureMayPass = true;
    assign(m_failedInstruction, QString(), &PanelViewModel::failedInstructionChanged);
    setState(PanelState::loading());
    // Both texts are cleared, so currentText stays empty until the first piece arrives.
    clearStreamingText();
    setResultText({});
}

void PanelViewModel::startRequest(const backend::RewriteRequest &request, const std::optional<QString> &correctedFrom,
                                  const QString &instruction)
{
    // Each request captures its own generation; a later startRequest or cancel makes older
    // callbacks no-ops.
    const quint64 generation = ++m_streamGeneration;
    m_streamTask = m_rewriteService.streamRewrite(
        request, this,
        [this, generation](const QString &piece) {
            if (generation == m_streamGeneration)
                appendStreamingText(piece);
        },
        [this, generation, correctedFrom, instruction](const backend::RewriteResult &result) {
            if (generation == m_streamGeneration)
                finishRequest(result, correctedFrom, instruction);
        });
}

void PanelViewModel::finishRequest(const backend::RewriteResult &result, const std::optional<QString> &correctedFrom,
                                   const QString &instruction)
{
    if (const auto *error = std::get_if<backend::AIServiceError>(&result)) {
        // failedInstruction is empty for tile and custom-prompt runs, since they pass no
        // instruction.
        m_failureMayPass = retryCanHelp(*error);
        assign(m_failedInstruction, instruction, &PanelViewModel::failedInstructionChanged);
        setState(PanelState::error(panel::errorMessage(*error)));
        return;
    }
    const auto &text = std::get<QString>(result);
    // The result is set before the state, so views reacting to the suggestion already find the
    // text.
    setResultText(text);
    // Before the state changes, so the suggestion appears with its corrections underlined.
    if (correctedFrom)
        setProofreadHighlights(ProofreadDiff::corrections(*correctedFrom, text));
    setState(PanelState::suggestion());
    // Generations are recorded only on success.
    m_store.recordGeneration();
    m_store.requestReviewIfEligible();
}

QString PanelViewModel::currentText() const
{
    // Streamed text is not cleared on success, so an empty result falls back to it.
    return m_resultText.isEmpty() ? m_streamedText.text() : m_resultText;
}

void PanelViewModel::moveSelection(int step)
{
    const QList<model::AITile> &tiles = panelTiles();
    if (tiles.isEmpty())
        return;
    const qsizetype count = tiles.size();
    const auto active = m_activeTile
                            ? std::find_if(tiles.cbegin(), tiles.cend(),
                                           [this](const model::AITile &tile) { return tile.id == m_activeTile->id; })
                            : tiles.cend();
    // Example: with four tiles and the active tile at 0, a step of -1 gives (0 - 1 + 4) % 4 = 3.
    // With no active tile in the list, down picks 0 and up picks the last tile.
    const qsizetype next = active == tiles.cend() ? (step > 0 ? 0 : count - 1)
                                                  : (std::distance(tiles.cbegin(), active) + step + count) % count;
    setActiveTile(tiles.at(next));
}

// ---- Press pulse -----------------------------------------------------------------------------

void PanelViewModel::firePulse(const QUuid &id)
{
    // The superseded reset still makes its check, at once: pressing the same tile again ends the
    // pulse early instead of stretching it.
    if (m_firingPulseClearTask.isPending() && m_firingTileID) {
        m_firingPulseClearTask.cancel();
        m_clock.runAfter(std::chrono::milliseconds(0), this,
                         [this, previous = *m_firingTileID] { clearPulseIfStill(previous); });
    }
    setFiringTileID(id);
    // The clear runs after 250 ms only if the same id is still firing: pressing A and then B
    // leaves B's pulse untouched by A's timer.
    m_firingPulseClearTask = m_clock.runAfter(kPulseDuration, this, [this, id] { clearPulseIfStill(id); });
}

void PanelViewModel::clearPulseIfStill(const QUuid &id)
{
    // A newer pulse for another tile is left alone.
    if (m_firingTileID == id)
        setFiringTileID(std::nullopt);
}

// ---- Fields ----------------------------------------------------------------------------------

void PanelViewModel::setState(const PanelState &state)
{
    // Highlights are cleared for tiles and loading and kept for suggestions and errors.
    if (state.kind() == PanelState::Kind::Tiles || state.kind() == PanelState::Kind::Loading)
        setProofreadHighlights({});
    assign(m_state, state, &PanelViewModel::stateChanged);
    // canCopy depends on the state, so it is refreshed here; the queued stateSettled that follows
    // is sent on every call, even when assign found the state unchanged.
    updateCanCopy();
    // Later, so the controller resizes for a state the views already show.
    QMetaObject::invokeMethod(
        this, [this, state] { Q_EMIT stateSettled(state); }, Qt::QueuedConnection);
}

void PanelViewModel::updateCanCopy()
{
    // Copying is allowed for a suggestion with text, or during loading once a piece has arrived.
    const bool canCopy = (m_state.kind() == PanelState::Kind::Suggestion && !m_resultText.isEmpty()) ||
                         (m_state.kind() == PanelState::Kind::Loading && !m_streamedText.isEmpty());
    assign(m_canCopy, canCopy, &PanelViewModel::canCopyChanged);
}

void PanelViewModel::updateCanRetry()
{
    const PanelState::Kind kind = m_state.kind();
    const bool retryable =
        kind == PanelState::Kind::Suggestion || (kind == PanelState::Kind::Error && m_failureMayPass);
    // Requires an active tile because retry reruns it; instruction and custom-prompt runs set
    // none.
    assign(m_canRetry, retryable && m_activeTile.has_value(), &PanelViewModel::canRetryChanged);
}

void PanelViewModel::setInsertHint(const QString &hint)
{
    assign(m_insertHint, hint, &PanelViewModel::insertHintChanged);
}

void PanelViewModel::setPrefersCopy(bool prefersCopy)
{
    assign(m_prefersCopy, prefersCopy, &PanelViewModel::prefersCopyChanged);
}

void PanelViewModel::setResultText(const QString &text)
{
    assign(m_resultText, text, &PanelViewModel::resultTextChanged);
    updateCanCopy();
}

void PanelViewModel::appendStreamingText(const QString &piece)
{
    // Empty pieces emit nothing.
    if (piece.isEmpty())
        return;
    m_streamedText.append(piece);
    Q_EMIT streamingTextChanged();
    updateCanCopy();
}

void PanelViewModel::clearStreamingText()
{
    if (m_streamedText.isEmpty())
        return;
    m_streamedText.clear();
    Q_EMIT streamingTextChanged();
    updateCanCopy();
}

void PanelViewModel::setProofreadHighlights(const QList<ProofreadDiff::Correction> &corrections)
{
    QList<ProofreadDiff::TextRange> ranges;
    QStringList originals;
    for (const ProofreadDiff::Correction &correction : corrections) {
        ranges.append(correction.range);
        originals.append(correction.original);
    }
    // Originals are stored even when the ranges turn out unchanged; proofreadHighlightsValue pairs
    // them with the ranges by index.
    m_correctedOriginals = originals;
    // No corrections reads as no highlights rather than as an empty list.
    const auto highlights = ranges.isEmpty() ? std::nullopt : std::optional(ranges);
    if (highlights == m_proofreadHighlights)
        return;
    m_proofreadHighlights = highlights;
    m_proofreadCorrectionCount = static_cast<int>(ranges.size());
    Q_EMIT proofreadHighlightsChanged();
}

void PanelViewModel::setActiveTile(const std::optional<model::AITile> &tile)
{
    // Compares the whole tile, so an edited tile with the same id still counts as a change.
    if (tile == m_activeTile)
        return;
    m_activeTile = tile;
    // The list first, so that views reacting to the change find its row marked.
    m_tileModel.setActiveTileId(tile ? std::optional(tile->id) : std::nullopt);
    Q_EMIT activeTileChanged();
}

void PanelViewModel::setFiringTileID(const std::optional<QUuid> &id)
{
    if (id == m_firingTileID)
        return;
    m_firingTileID = id;
    // The list is updated before the signal, as with the active mark.
    m_tileModel.setFiringTileId(id);
    Q_EMIT firingTileIDChanged();
}

void PanelViewModel::setShowPermissionOverlay(bool show)
{
    assign(m_showPermissionOverlay, show, &PanelViewModel::showPermissionOverlayChanged);
}

void PanelViewModel::setShowNoTextOverlay(bool show)
{
    assign(m_showNoTextOverlay, show, &PanelViewModel::showNoTextOverlayChanged);
}

void PanelViewModel::setIsCommandFieldFocused(bool focused)
{
    assign(m_isCommandFieldFocused, focused, &PanelViewModel::isCommandFieldFocusedChanged);
}

void PanelViewModel::setHasSearchText(bool hasText)
{
    assign(m_hasSearchText, hasText, &PanelViewModel::hasSearchTextChanged);
}

void PanelViewModel::setIsBrowsingLibrary(bool browsing)
{
    assign(m_isBrowsingLibrary, browsing, &PanelViewModel::isBrowsingLibraryChanged);
}

void PanelViewModel::setTilesPaneWidth(std::optional<qreal> width)
{
    assign(m_tilesPaneWidth, width, &PanelViewModel::tilesPaneWidthChanged);
}

void PanelViewModel::setSuggestionPaneReady(bool ready)
{
    assign(m_suggestionPaneReady, ready, &PanelViewModel::suggestionPaneReadyChanged);
}

// ---- Values for the views --------------------------------------------------------------------

QVariant PanelViewModel::proofreadHighlightsValue() const
{
    // A null variant when there are no highlights.
    if (!m_proofreadHighlights)
        return {};
    QVariantList ranges;
    for (qsizetype i = 0; i < m_proofreadHighlights->size(); ++i) {
        const ProofreadDiff::TextRange &range = m_proofreadHighlights->at(i);
        // QStringList::value gives an empty string for any index past the originals.
        ranges.append(QVariantMap{{u"location"_s, range.location},
                                  {u"length"_s, range.length},
                                  {u"original"_s, m_correctedOriginals.value(i)}});
    }
    return ranges;
}

QVariant PanelViewModel::activeTileValue() const
{
    return m_activeTile ? QVariant::fromValue(*m_activeTile) : QVariant();
}

void PanelViewModel::setActiveTileValue(const QVariant &tile)
{
    // A null variant clears the active tile; anything else is converted to an AITile.
    setActiveTile(tile.isNull() ? std::nullopt : std::optional(tile.value<model::AITile>()));
}

QVariant PanelViewModel::firingTileIDValue() const
{
    return m_firingTileID ? QVariant(*m_firingTileID) : QVariant();
}

QVariant PanelViewModel::tilesPaneWidthValue() const
{
    return m_tilesPaneWidth ? QVariant(*m_tilesPaneWidth) : QVariant();
}

void PanelViewModel::setTilesPaneWidthValue(const QVariant &width)
{
    // A null variant clears the width; anything else is read with toReal.
    setTilesPaneWidth(width.isNull() ? std::nullopt : std::optional(width.toReal()));
}

} // namespace quillmere::panel
