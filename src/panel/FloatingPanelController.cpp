#include "FloatingPanelController.h"

#include "InsertNotices.h"
#include "PanelGeometry.h"
#include "PanelLogging.h"
#include "PanelResize.h"

#include <QMetaEnum>

namespace quillmere::panel {

namespace {

// The tile pane keeps the width it had inside the panel's padding when the results appear.
constexpr int panelPadding = 16;

const char *outcomeName(SelectionReplacement::Outcome outcome)
{
    switch (outcome) {
    case SelectionReplacement::Outcome::pasted:
        return "pasted";
    case SelectionReplacement::Outcome::leftOnClipboard:
        return "left on the clipboard";
    case SelectionReplacement::Outcome::notPasted:
        return "not pasted: the application did not take it, it stays on the clipboard";
    case SelectionReplacement::Outcome::unconfirmed:
        return "perhaps pasted: another application took the clipboard first";
    }
    return "";
}

} // namespace

// One opening of the panel. Declared after its view model, the window that shows it goes first.
struct FloatingPanelController::OpenPanel {
    quint64 opening = 0;
    std::unique_ptr<PanelViewModel> viewModel;
    std::unique_ptr<PanelSurface> surface;
    bool selectionWasNonEmpty = false;
    // The focused element said it is a terminal's screen: Insert uses that terminal's paste keys.
    bool targetIsTerminal = false;
    InsertRoute insertRoute;
    PanelPresentation presentation;
    std::optional<PanelEntrance> entrance;
    std::optional<PanelResize> resize;
    // The minimum of the group being resized into, for when the panel has grown to it.
    std::optional<QSize> pendingMinimumSize;
    std::optional<PanelExit> exit;
    std::vector<Completion> exitCompletions;
    QSize knownSize;
};

FloatingPanelController::FloatingPanelController(Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_sizes(m_services.preferences),
      m_ticker(m_services.viewModel.clock, [this](double timestamp) { onFrame(timestamp); })
{
}

FloatingPanelController::~FloatingPanelController() = default;

PanelViewModel *FloatingPanelController::viewModel() const
{
    return m_panel ? m_panel->viewModel.get() : nullptr;
}

PanelSurface *FloatingPanelController::surface() const
{
    return m_panel ? m_panel->surface.get() : nullptr;
}

void FloatingPanelController::presentPanel()
{
    std::optional<platform::ApplicationWindow> front = m_services.windowManager.activeWindow();
    // Pressed while the panel has the keyboard: the panel still serves the window it came from.
    if (front && m_panel && front->windowId == m_panel->surface->windowId())
        front = m_lastTarget;
    if (m_services.warmUp)
        m_services.warmUp();
    for (const Completion &owed : closeNow())
        owed();
    m_lastTarget = front;

    // The selection first, while the application in front still has the keyboard: its focused
    // element answers at once (toolkits report none while another program holds the keyboard), or
    // the copy chord goes out. Its answer reaches the panel opened below, on a later turn.
    m_services.capture.capture(m_lastTarget, this,
                               [this, opening = m_openings + 1](const std::optional<CapturedText> &captured) {
                                   selectionCaptured(opening, captured);
                               });
    // What the user types from here on waits for the panel, which takes a moment to make: it would
    // replace the selection in the application below. A panel that replaces another keeps its hold:
    // letting go for a moment would send the shortcut's key release elsewhere.
    m_services.keyboardHold.hold();
    showPanel();
    if (!m_panel)
        m_services.keyboardHold.release();
}

void FloatingPanelController::showPanel()
{
    auto panel = std::make_unique<OpenPanel>();
    panel->opening = ++m_openings;
    panel->viewModel = std::make_unique<PanelViewModel>(m_services.viewModel, QString(), true);
    PanelViewModel *viewModel = panel->viewModel.get();
    connect(viewModel, &PanelViewModel::dismissRequested, this, [this] { hidePanel(); });
    connect(viewModel, &PanelViewModel::confirmRequested, this, [this](const QString &result) { insert(result); });
    connect(viewModel, &PanelViewModel::stateSettled, this, [this](const PanelState &state) { resizeFor(state); });

    const std::optional<QRect> area = openingArea();
    if (!area)
        qCWarning(lcPanel) << "the desktop reports no screens: the panel opens at the top left";
    const QRect frame = openingFrame(m_sizes.size(PanelSizeGroup::tiles), area);
    m_ticker.setRefreshRate(m_services.screens.refreshRateAt(frame.center()));

    panel->surface = m_services.windows.create(*viewModel, frame, surfaceEvents());
    if (!panel->surface) {
        qCCritical(lcPanel) << "the panel cannot be shown: its window could not be made";
        return;
    }
    panel->surface->setMinimumSize(minimumPanelSize(PanelSizeGroup::tiles));
    panel->knownSize = frame.size();
    panel->entrance.emplace(now(), reduceMotion());
    panel->presentation = panel->entrance->initial();
    panel->surface->setPresentation(panel->presentation);
    m_panel = std::move(panel);
    m_panel->surface->show();
    // The keyboard is taken once the selection is read: a copy chord must reach the window in front.
    m_ticker.start();
}

std::optional<QRect> FloatingPanelController::openingArea() const
{
    // The screen the user works on: that of the window with the keyboard, else the pointer's.
    const bool frameKnown = m_lastTarget && m_lastTarget->frame.isValid();
    const QPoint anchor = frameKnown ? m_lastTarget->frame.center() : m_services.screens.pointerPosition();
    return areaAt(anchor, m_services.screens.availableAreas());
}

PanelSurfaceEvents FloatingPanelController::surfaceEvents()
{
    PanelSurfaceEvents events;
    events.keyPressed = [this](PanelKey key) { return handleKey(key); };
    events.keyboardTaken = [this] { keyboardTaken(); };
    events.keyboardLost = [this] { keyboardLost(); };
    events.frameChangedElsewhere = [this](const QRect &frame) { userChangedFrame(frame); };
    return events;
}

void FloatingPanelController::takeKeyboard()
{
    m_panel->surface->takeKeyboard();
    // Some window managers keep the keyboard where the user was; the panel then works with the
    // mouse, and closes by Escape once clicked, or by the shortcut.
    m_services.viewModel.clock.runAfter(keyboardGrace, this, [this, opening = m_panel->opening] {
        if (!m_panel || m_panel->opening != opening || m_panel->exit || m_panel->surface->hasKeyboard())
            return;
        qCInfo(lcPanel) << "the window manager did not give the panel the keyboard";
        deliverHeldKeys();
    });
}

void FloatingPanelController::keyboardTaken()
{
    // At once, before the window reads any key of its own: the held ones were typed first.
    if (m_panel && !m_panel->exit)
        deliverHeldKeys();
}

void FloatingPanelController::deliverHeldKeys()
{
    const QList<platform::HeldKey> keys = m_services.keyboardHold.release();
    if (!keys.isEmpty())
        m_panel->surface->deliverKeys(keys);
}

void FloatingPanelController::keyboardLost()
{
    if (!m_panel || m_panel->exit)
        return;
    // Window managers can take the keyboard away and hand it back at once: only a loss that
    // lasts closes the panel.
    m_services.viewModel.clock.runAfter(keyboardLossGrace, this, [this, opening = m_panel->opening] {
        if (!m_panel || m_panel->opening != opening || m_panel->exit || m_panel->surface->hasKeyboard() ||
            isPanelTheActiveWindow())
            return;
        qCDebug(lcPanel) << "another window took the keyboard: the panel closes";
        hidePanel();
    });
}

bool FloatingPanelController::isPanelTheActiveWindow() const
{
    // A window manager moving or resizing the panel holds the keyboard for as long as the user
    // drags, while the panel stays its active window.
    const std::optional<platform::ApplicationWindow> active = m_services.windowManager.activeWindow();
    return active && active->windowId == m_panel->surface->windowId();
}

void FloatingPanelController::selectionCaptured(quint64 opening, const std::optional<CapturedText> &captured)
{
    if (!m_panel || m_panel->opening != opening || m_panel->exit)
        return;
    // The length only: the selection is the user's text.
    qCDebug(lcPanel) << "the selection was read:" << (captured ? captured->text.size() : 0) << "characters";
    OpenPanel &panel = *m_panel;
    panel.selectionWasNonEmpty = captured.has_value();
    panel.targetIsTerminal = captured && captured->fromTerminal;
    panel.insertRoute = insertRouteFor({m_lastTarget, panel.targetIsTerminal}, panel.selectionWasNonEmpty);
    const QString hint = insertHint(panel.insertRoute);
    if (!hint.isEmpty())
        qCDebug(lcPanel).noquote() << "the panel says beside Insert:" << hint;
    panel.viewModel->setInsertHint(hint);
    // A terminal pastes where its cursor is, not over the highlight: copying is what is wanted there.
    panel.viewModel->setPrefersCopy(panel.insertRoute.kind == InsertRoute::Kind::pastesAtTerminalCursor);
    panel.viewModel->selectionCaptured(captured ? captured->text : QString());
    takeKeyboard();
}

bool FloatingPanelController::handleKey(PanelKey key)
{
    if (!m_panel || m_panel->exit)
        return false;
    const PanelViewModel &viewModel = *m_panel->viewModel;
    const PanelKeySituation situation{
        .noTextNoticeShown = viewModel.showNoTextOverlay(),
        .permissionNoticeShown = viewModel.showPermissionOverlay(),
        .state = viewModel.state().kind(),
        .browsingLibrary = viewModel.isBrowsingLibrary(),
        .fieldFocused = viewModel.isCommandFieldFocused(),
        .fieldHasText = viewModel.hasSearchText(),
        .hasActiveTile = viewModel.activeTile().has_value(),
        .prefersCopy = viewModel.prefersCopy(),
    };
    const PanelKeyOutcome outcome = panelKeyOutcome(key, situation);
    applyKeyEffect(outcome.effect);
    return outcome.consumed;
}

void FloatingPanelController::applyKeyEffect(PanelKeyEffect effect)
{
    PanelViewModel &viewModel = *m_panel->viewModel;
    switch (effect) {
    case PanelKeyEffect::none:
        break;
    case PanelKeyEffect::hideNoTextNotice:
        viewModel.setShowNoTextOverlay(false);
        break;
    case PanelKeyEffect::hidePermissionNotice:
        viewModel.setShowPermissionOverlay(false);
        break;
    case PanelKeyEffect::closeLibraryBrowser:
        viewModel.setIsBrowsingLibrary(false);
        break;
    case PanelKeyEffect::runActiveTile:
        viewModel.runTile(*viewModel.activeTile());
        break;
    case PanelKeyEffect::confirmResult:
        viewModel.confirmResult();
        break;
    case PanelKeyEffect::copyResult:
        viewModel.copyResult();
        break;
    case PanelKeyEffect::dismiss:
        viewModel.dismiss();
        break;
    case PanelKeyEffect::moveSelectionDown:
        viewModel.moveSelectionDown();
        break;
    case PanelKeyEffect::moveSelectionUp:
        viewModel.moveSelectionUp();
        break;
    }
}

void FloatingPanelController::insert(const QString &text)
{
    if (!m_panel || m_panel->exit)
        return;
    const bool selectionWasNonEmpty = m_panel->selectionWasNonEmpty;
    const ChordTarget target{m_lastTarget, m_panel->targetIsTerminal};
    const InsertRoute route = m_panel->insertRoute;
    hidePanel([this, text, selectionWasNonEmpty, target, route] {
        m_services.replacement.replaceSelection(text, selectionWasNonEmpty, target, this,
                                                [this, route](SelectionReplacement::Outcome outcome) {
                                                    qCInfo(lcPanel) << "inserted result" << outcomeName(outcome);
                                                    const QString notice = insertOutcomeNotice(route, outcome);
                                                    if (!notice.isEmpty() && m_services.notify)
                                                        m_services.notify(notice);
                                                });
    });
}

void FloatingPanelController::hidePanel(std::function<void()> completion)
{
    if (!m_panel) {
        if (completion)
            completion();
        return;
    }
    OpenPanel &panel = *m_panel;
    if (completion)
        panel.exitCompletions.push_back(std::move(completion));
    if (panel.exit)
        return;
    // A resize cut short still remembers the size it was heading for, not a frame on the way.
    const QSize size = panel.resize ? panel.resize->target().size() : panel.surface->frame().size();
    m_sizes.remember(panelSizeGroup(panel.viewModel->state().kind()), size);
    panel.entrance.reset();
    panel.resize.reset();
    panel.exit.emplace(now(), panel.presentation, reduceMotion());
    // Keys typed for a panel that is going have no one to go to there: the application gets them.
    m_services.keyboardHold.release();
    m_ticker.start();
}

void FloatingPanelController::resizeFor(const PanelState &state)
{
    if (!m_panel || m_panel->exit)
        return;
    // The phase in lower case, as a word of the sentence.
    qCDebug(lcPanel).nospace()
        << "the panel shows "
        << QByteArray(QMetaEnum::fromType<PanelState::Kind>().valueToKey(int(state.kind()))).toLower().constData()
        << " (" << m_panel->viewModel->proofreadCorrectionCount() << " corrections)";
    OpenPanel &panel = *m_panel;
    PanelViewModel &viewModel = *panel.viewModel;
    const PanelSizeGroup group = panelSizeGroup(state.kind());
    const bool expanding = group == PanelSizeGroup::results;
    const QRect current = panel.surface->frame();
    if (!expanding) {
        viewModel.setSuggestionPaneReady(false);
        viewModel.setTilesPaneWidth(std::nullopt);
    } else if (!viewModel.tilesPaneWidth()) {
        viewModel.setTilesPaneWidth(current.width() - panelPadding);
    }

    const QSize minimum = minimumPanelSize(group);
    // A panel smaller than the new minimum takes it once it has grown.
    std::optional<QSize> pendingMinimum;
    if (current.width() >= minimum.width() && current.height() >= minimum.height())
        panel.surface->setMinimumSize(minimum);
    else
        pendingMinimum = minimum;

    // The panel grows downwards and to the right, and stays on its screen sideways.
    QRect target(current.topLeft(), m_sizes.size(group));
    const std::optional<QRect> area = areaAt(target.center(), m_services.screens.availableAreas());
    if (area)
        target = keptInsideHorizontally(target, *area);

    panel.resize.reset();
    if (reduceMotion()) {
        if (pendingMinimum)
            panel.surface->setMinimumSize(*pendingMinimum);
        panel.surface->setFrame(target);
        panel.knownSize = target.size();
        if (expanding)
            viewModel.setSuggestionPaneReady(true);
        return;
    }
    panel.resize.emplace(current, target, expanding, area);
    panel.pendingMinimumSize = pendingMinimum;
    m_ticker.start();
}

void FloatingPanelController::userChangedFrame(const QRect &frame)
{
    if (!m_panel || isProgrammaticPanelMove())
        return;
    OpenPanel &panel = *m_panel;
    // Moving the panel is the user's business; a new size is kept on screen and remembered.
    if (frame.size() == panel.knownSize)
        return;
    const PanelSizeGroup group = panelSizeGroup(panel.viewModel->state().kind());
    QRect wanted(frame.topLeft(), frame.size().expandedTo(minimumPanelSize(group)));
    if (const std::optional<QRect> area = areaAt(wanted.center(), m_services.screens.availableAreas()))
        wanted = keptOnScreen(wanted, *area);
    if (wanted != frame)
        panel.surface->setFrame(wanted);
    panel.knownSize = wanted.size();
    m_sizes.remember(group, wanted.size());
}

void FloatingPanelController::onFrame(double timestamp)
{
    if (!m_panel) {
        m_ticker.stop();
        return;
    }
    OpenPanel &panel = *m_panel;
    if (panel.entrance) {
        panel.presentation = panel.entrance->advance(timestamp, m_ticker.frameDuration());
        panel.surface->setPresentation(panel.presentation);
        if (panel.entrance->isFinished())
            panel.entrance.reset();
    }
    if (panel.resize)
        stepResize(timestamp);
    if (panel.exit) {
        panel.presentation = panel.exit->advance(timestamp);
        panel.surface->setPresentation(panel.presentation);
        if (panel.exit->isFinished())
            finishExit();
        return;
    }
    if (!isProgrammaticPanelMove())
        m_ticker.stop();
}

void FloatingPanelController::stepResize(double timestamp)
{
    OpenPanel &panel = *m_panel;
    const PanelResize::Step step = panel.resize->advance(timestamp, m_ticker.frameDuration());
    panel.surface->setFrame(step.frame);
    panel.knownSize = step.frame.size();
    if (step.revealNow)
        panel.viewModel->setSuggestionPaneReady(true);
    if (!step.finished)
        return;
    if (panel.pendingMinimumSize)
        panel.surface->setMinimumSize(*std::exchange(panel.pendingMinimumSize, std::nullopt));
    panel.resize.reset();
}

void FloatingPanelController::finishExit()
{
    for (const Completion &owed : closeNow())
        owed();
}

std::vector<FloatingPanelController::Completion> FloatingPanelController::closeNow()
{
    if (!m_panel)
        return {};
    m_ticker.stop();
    std::vector<Completion> owed = std::move(m_panel->exitCompletions);
    m_panel.reset();
    qCDebug(lcPanel) << "the panel is closed";
    Q_EMIT panelClosed();
    return owed;
}

bool FloatingPanelController::isProgrammaticPanelMove() const
{
    return m_panel && (m_panel->entrance || m_panel->resize || m_panel->exit);
}

bool FloatingPanelController::reduceMotion() const
{
    return m_services.reduceMotion && m_services.reduceMotion();
}

double FloatingPanelController::now() const
{
    return m_ticker.now();
}

} // namespace quillmere::panel
