#pragma once

#include "PanelState.h"
#include "PanelTileModel.h"
#include "ProofreadDiff.h"
#include "StreamedText.h"

#include "backend/AIService.h"
#include "backend/APIConfig.h"
#include "model/AITile.h"
#include "model/LibraryCatalogue.h"
#include "platform/Clock.h"

#include <QObject>
#include <QVariant>

#include <optional>

namespace quillmere::model {
class AppStore;
}
namespace quillmere::platform {
class Accessibility;
class Clipboard;
} // namespace quillmere::platform

namespace quillmere::panel {

// One opening of the floating panel: turns a chosen tile, library prompt, custom prompt or free
// instruction into a writing request, follows it through loading to a suggestion or an error, and
// lets only the newest request change what the panel shows. Lives on the main thread.
//
// The controller connects dismissRequested, confirmRequested and stateSettled; the views bind to
// the properties. The fields documented as set by the views belong to the window: this model only
// keeps them so that the controller's keyboard handling and layout can read them.
class PanelViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isCapturingSelection READ isCapturingSelection NOTIFY isCapturingSelectionChanged)
    Q_PROPERTY(quillmere::panel::PanelState::Kind phase READ phase NOTIFY stateChanged)
    // The failure's message while the phase is Error; empty otherwise.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY resultTextChanged)
    // Assembled on each read: views draw streamedText, which tells them what changed.
    Q_PROPERTY(QString streamingText READ streamingText NOTIFY streamingTextChanged)
    Q_PROPERTY(quillmere::panel::StreamedText *streamedText READ streamedText CONSTANT)
    // A list of {location, length, original} in UTF-16 units into resultText, original being the words
    // the correction replaced; null when nothing was corrected.
    Q_PROPERTY(QVariant proofreadHighlights READ proofreadHighlightsValue NOTIFY proofreadHighlightsChanged)
    Q_PROPERTY(int proofreadCorrectionCount READ proofreadCorrectionCount NOTIFY proofreadHighlightsChanged)
    // An AITile, or null.
    Q_PROPERTY(QVariant activeTile READ activeTileValue WRITE setActiveTileValue NOTIFY activeTileChanged)
    // A QUuid, or null.
    Q_PROPERTY(QVariant firingTileID READ firingTileIDValue NOTIFY firingTileIDChanged)
    Q_PROPERTY(bool showPermissionOverlay READ showPermissionOverlay WRITE setShowPermissionOverlay NOTIFY
                   showPermissionOverlayChanged)
    Q_PROPERTY(bool showNoTextOverlay READ showNoTextOverlay WRITE setShowNoTextOverlay NOTIFY showNoTextOverlayChanged)
    // Set by the tile pane: its search-or-ask field has focus.
    Q_PROPERTY(bool isCommandFieldFocused READ isCommandFieldFocused WRITE setIsCommandFieldFocused NOTIFY
                   isCommandFieldFocusedChanged)
    // Set by the tile pane: its search-or-ask field holds more than white space.
    Q_PROPERTY(bool hasSearchText READ hasSearchText WRITE setHasSearchText NOTIFY hasSearchTextChanged)
    // Set by the tile pane: the library browser is open.
    Q_PROPERTY(bool isBrowsingLibrary READ isBrowsingLibrary WRITE setIsBrowsingLibrary NOTIFY isBrowsingLibraryChanged)
    // Set by the panel window: the tile pane's width frozen while the suggestion pane shows; null
    // when not frozen.
    Q_PROPERTY(
        QVariant tilesPaneWidth READ tilesPaneWidthValue WRITE setTilesPaneWidthValue NOTIFY tilesPaneWidthChanged)
    // Set by the panel window: it has grown enough to reveal the suggestion pane.
    Q_PROPERTY(bool suggestionPaneReady READ suggestionPaneReady WRITE setSuggestionPaneReady NOTIFY
                   suggestionPaneReadyChanged)
    Q_PROPERTY(quillmere::panel::PanelTileModel *panelTiles READ tileModel CONSTANT)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY activeTileChanged)
    // How the text travels to the backend, in a word for the header ("Encrypted"), with its symbol;
    // both empty when there is nothing reassuring to say.
    Q_PROPERTY(QString connectionLabel READ connectionLabel CONSTANT)
    Q_PROPERTY(QString connectionSymbol READ connectionSymbol CONSTANT)
    // Running the same tool again can help: a suggestion, or a failure that may pass.
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY canRetryChanged)
    // There is text for Copy: the result, or what has streamed so far.
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY canCopyChanged)
    // Set by the controller: what Insert does where it does not simply replace the selection; empty
    // otherwise.
    Q_PROPERTY(QString insertHint READ insertHint NOTIFY insertHintChanged)
    // Set by the controller: the result is better copied than inserted (a terminal pastes at its
    // cursor): Copy is offered first, and Return copies.
    Q_PROPERTY(bool prefersCopy READ prefersCopy NOTIFY prefersCopyChanged)
    // The free instruction whose request failed, for the field to offer again; empty otherwise.
    Q_PROPERTY(QString failedInstruction READ failedInstruction NOTIFY failedInstructionChanged)

public:
    struct Services {
        backend::RewriteService &rewriteService;
        model::AppStore &store;
        platform::Accessibility &accessibility;
        platform::Clipboard &clipboard;
        platform::Clock &clock;
        backend::BackendReach backendReach = backend::BackendReach::unprotected;
    };

    // selectedText may be empty; isCapturingSelection while the selection is still being copied.
    PanelViewModel(Services services, QString selectedText, bool isCapturingSelection, QObject *parent = nullptr);

    void runTile(const model::AITile &tile);
    // The tile in this row of the panel's tiles; nothing for a row out of range.
    Q_INVOKABLE void runTileAt(int row);
    void runLibraryPrompt(const model::LibraryPrompt &prompt);
    // The catalogue's prompt with this category name, subcategory and name (what tells library
    // search results apart). False, with a warning, when the catalogue has none.
    Q_INVOKABLE bool runLibraryPromptNamed(const QString &categoryName, const QString &subcategory,
                                           const QString &name);
    Q_INVOKABLE void runInstruction(const QString &text);
    void runCustomPrompt(const QString &text, const QStringList &actionCodes,
                         const std::optional<QString> &sourceLanguage);
    // The store's custom prompt with this id, as a search result or library row runs it: with its
    // transformations when it has any, else as a free instruction. False, with a warning, when the
    // store has no such prompt.
    Q_INVOKABLE bool runCustomPromptWithId(const QUuid &id);
    // The copy of the selection finished with this text (possibly empty).
    Q_INVOKABLE void selectionCaptured(const QString &text);
    Q_INVOKABLE void confirmResult();
    Q_INVOKABLE void copyResult();
    // The active tile again; nothing without one.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void moveSelectionDown();
    Q_INVOKABLE void moveSelectionUp();

    [[nodiscard]] const QList<model::AITile> &panelTiles() const { return m_tileModel.tiles(); }
    [[nodiscard]] PanelTileModel *tileModel() { return &m_tileModel; }
    [[nodiscard]] QString progressLabel() const;
    // The store this opening's tiles come from, for the views' library and search lists.
    [[nodiscard]] model::AppStore &store() const { return m_store; }
    [[nodiscard]] QString connectionLabel() const;
    [[nodiscard]] QString connectionSymbol() const;
    [[nodiscard]] bool canRetry() const { return m_canRetry; }
    [[nodiscard]] bool canCopy() const { return m_canCopy; }
    [[nodiscard]] PanelState::Kind phase() const { return m_state.kind(); }
    [[nodiscard]] QString errorMessage() const { return m_state.message(); }
    [[nodiscard]] const QString &insertHint() const { return m_insertHint; }
    void setInsertHint(const QString &hint);
    [[nodiscard]] bool prefersCopy() const { return m_prefersCopy; }
    void setPrefersCopy(bool prefersCopy);
    [[nodiscard]] const QString &failedInstruction() const { return m_failedInstruction; }

    [[nodiscard]] bool isCapturingSelection() const { return m_isCapturingSelection; }
    [[nodiscard]] const PanelState &state() const { return m_state; }
    [[nodiscard]] const QString &resultText() const { return m_resultText; }
    [[nodiscard]] QString streamingText() const { return m_streamedText.text(); }
    [[nodiscard]] StreamedText *streamedText() { return &m_streamedText; }
    [[nodiscard]] const std::optional<QList<ProofreadDiff::TextRange>> &proofreadHighlights() const
    {
        return m_proofreadHighlights;
    }
    [[nodiscard]] int proofreadCorrectionCount() const { return m_proofreadCorrectionCount; }
    [[nodiscard]] const std::optional<model::AITile> &activeTile() const { return m_activeTile; }
    void setActiveTile(const std::optional<model::AITile> &tile);
    [[nodiscard]] std::optional<QUuid> firingTileID() const { return m_firingTileID; }
    [[nodiscard]] bool showPermissionOverlay() const { return m_showPermissionOverlay; }
    void setShowPermissionOverlay(bool show);
    [[nodiscard]] bool showNoTextOverlay() const { return m_showNoTextOverlay; }
    void setShowNoTextOverlay(bool show);
    [[nodiscard]] bool isCommandFieldFocused() const { return m_isCommandFieldFocused; }
    void setIsCommandFieldFocused(bool focused);
    [[nodiscard]] bool hasSearchText() const { return m_hasSearchText; }
    void setHasSearchText(bool hasText);
    [[nodiscard]] bool isBrowsingLibrary() const { return m_isBrowsingLibrary; }
    void setIsBrowsingLibrary(bool browsing);
    [[nodiscard]] std::optional<qreal> tilesPaneWidth() const { return m_tilesPaneWidth; }
    void setTilesPaneWidth(std::optional<qreal> width);
    [[nodiscard]] bool suggestionPaneReady() const { return m_suggestionPaneReady; }
    void setSuggestionPaneReady(bool ready);

Q_SIGNALS:
    // Escape: the request is already stopped; the controller closes the panel. A receiver may
    // release this model.
    void dismissRequested();
    // Insert with the result, or with what has streamed so far. A receiver may release this model.
    void confirmRequested(const QString &text);
    // Every state the model enters (loading after loading too), on a later turn of the event loop
    // than the change, so the controller resizes the panel for a state the views already show.
    void stateSettled(const quillmere::panel::PanelState &state);
    // The result (or what has streamed) went to the clipboard.
    void copied();

    void isCapturingSelectionChanged();
    void stateChanged();
    void resultTextChanged();
    void streamingTextChanged();
    void proofreadHighlightsChanged();
    void activeTileChanged();
    void firingTileIDChanged();
    void showPermissionOverlayChanged();
    void showNoTextOverlayChanged();
    void isCommandFieldFocusedChanged();
    void hasSearchTextChanged();
    void isBrowsingLibraryChanged();
    void tilesPaneWidthChanged();
    void suggestionPaneReadyChanged();
    void canRetryChanged();
    void canCopyChanged();
    void insertHintChanged();
    void prefersCopyChanged();
    void failedInstructionChanged();

private:
    [[nodiscard]] QVariant proofreadHighlightsValue() const;
    [[nodiscard]] QVariant activeTileValue() const;
    void setActiveTileValue(const QVariant &tile);
    [[nodiscard]] QVariant firingTileIDValue() const;
    [[nodiscard]] QVariant tilesPaneWidthValue() const;
    void setTilesPaneWidthValue(const QVariant &width);

    // Sets field and announces it, when the value differs.
    template <typename T> void assign(T &field, T value, void (PanelViewModel::*changed)());

    void setState(const PanelState &state);
    void setResultText(const QString &text);
    void appendStreamingText(const QString &piece);
    void clearStreamingText();
    void setProofreadHighlights(const QList<ProofreadDiff::Correction> &corrections);
    void setFiringTileID(const std::optional<QUuid> &id);

    // False, with the permission notice raised, when the desktop does not let us read and paste.
    [[nodiscard]] bool canReadAndSendKeysOrAsk();
    void cancelRunningRequest();
    void firePulse(const QUuid &id);
    void clearPulseIfStill(const QUuid &id);
    // Drops the running request and shows an empty loading pane for tile (none: no tile is active).
    void enterLoading(const std::optional<model::AITile> &tile);
    // correctedFrom: the text a proofread result is compared with; none for other requests.
    // instruction: the free instruction the request carries, offered again should it fail.
    void startRequest(const backend::RewriteRequest &request, const std::optional<QString> &correctedFrom,
                      const QString &instruction = {});
    void finishRequest(const backend::RewriteResult &result, const std::optional<QString> &correctedFrom,
                       const QString &instruction);
    void updateCanRetry();
    void updateCanCopy();
    // The text Insert and Copy act on: the result, or what has streamed so far.
    [[nodiscard]] QString currentText() const;
    void moveSelection(int step);

    backend::RewriteService &m_rewriteService;
    model::AppStore &m_store;
    platform::Accessibility &m_accessibility;
    platform::Clipboard &m_clipboard;
    platform::Clock &m_clock;
    backend::BackendReach m_backendReach;
    PanelTileModel m_tileModel;

    QString m_selectedText;
    bool m_isCapturingSelection = false;
    std::optional<model::AITile> m_pendingTile;
    PanelState m_state;
    QString m_resultText;
    StreamedText m_streamedText;
    std::optional<QList<ProofreadDiff::TextRange>> m_proofreadHighlights;
    // What each highlighted range replaced, in the same order.
    QStringList m_correctedOriginals;
    int m_proofreadCorrectionCount = 0;
    std::optional<model::AITile> m_activeTile;
    std::optional<QUuid> m_firingTileID;
    platform::TaskHandle m_firingPulseClearTask;
    bool m_showPermissionOverlay = false;
    bool m_showNoTextOverlay = false;
    bool m_isCommandFieldFocused = false;
    bool m_hasSearchText = false;
    bool m_isBrowsingLibrary = false;
    std::optional<qreal> m_tilesPaneWidth;
    bool m_suggestionPaneReady = false;
    // The last failure was one that trying again may mend.
    bool m_failureMayPass = true;
    bool m_canRetry = false;
    bool m_canCopy = false;
    QString m_insertHint;
    bool m_prefersCopy = false;
    QString m_failedInstruction;
    std::optional<backend::RewriteHandle> m_streamTask;
    // Raised by every start and every cancellation: a continuation whose remembered value is
    // older belongs to an abandoned request.
    quint64 m_streamGeneration = 0;
};

} // namespace quillmere::panel
