/*
 * Builds a panel view model lazily over fake services, and lets QML tests script the rewrite
 * service's answers and inspect the fake store. The first read of viewModel fixes the selection
 * and backend reach as they are at that moment. Later writes to those properties never reach the
 * model. The answer and failure methods act on the service's last call, so a request must already
 * be running, for example one started by runTileWithAction. The store helpers read, change and
 * write back whole lists held by m_fakes.store.
 */
#include "PanelFixture.h"

#include "backend/AIServiceError.h"

using namespace Qt::StringLiterals;

namespace quillmere::testing {

PanelFixture::PanelFixture(QObject *parent) : QObject(parent)
{
}

PanelFixture::~PanelFixture() = default;

panel::PanelViewModel *PanelFixture::viewModel()
{
    // Made once, so selectedText and backendReach must be set before the first read of this or of
    // any method that calls it.
    if (!m_viewModel) {
        using backend::BackendReach;
        // Any other string, the empty default included, falls through to unprotected.
        const BackendReach reach = m_backendReach == "encrypted"_L1      ? BackendReach::encrypted
                                   : m_backendReach == "thisComputer"_L1 ? BackendReach::thisComputer
                                                                         : BackendReach::unprotected;
        m_viewModel = std::make_unique<panel::PanelViewModel>(
            panel::PanelViewModel::Services{m_service, m_fakes.store, m_accessibility, m_clipboard, m_fakes.clock,
                                            reach},
            m_selectedText, false);
    }
    return m_viewModel.get();
}

void PanelFixture::setInsertRoute(const QString &hint, bool prefersCopy)
{
    // Both calls go through viewModel(), so this creates the model if needed, with whatever
    // selection is set by then.
    viewModel()->setInsertHint(hint);
    viewModel()->setPrefersCopy(prefersCopy);
}

QString PanelFixture::lastAction() const
{
    // With no request yet it returns an empty string instead of reaching for lastCall; a request
    // without an action also gives an empty string.
    return m_service.callCount() ? m_service.lastCall().request.action.value_or(QString()) : QString();
}

QString PanelFixture::lastPrompt() const
{
    return m_service.callCount() ? m_service.lastCall().request.prompt : QString();
}

QString PanelFixture::lastInstruction() const
{
    return m_service.callCount() ? m_service.lastCall().request.instruction.value_or(QString()) : QString();
}

void PanelFixture::sendDelta(const QString &piece)
{
    // No callCount check here: a request must have been made, or lastCall has nothing to answer.
    m_service.lastCall().sendDelta(piece);
}

void PanelFixture::finish(const QString &result)
{
    m_service.lastCall().finish(result);
}

void PanelFixture::failWithNetworkError()
{
    m_service.lastCall().finish(backend::AIServiceError::networkError(u"connection refused"_s));
}

void PanelFixture::failNeedingAProvider()
{
    // A server error with the code "provider_required", which the provider-required screenshot
    // uses after an instruction request.
    m_service.lastCall().finish(
        backend::AIServiceError::serverError(u"This needs an AI provider."_s, u"provider_required"_s));
}

bool PanelFixture::runTileWithAction(const QString &action)
{
    // Only tiles the view model lists are searched; the first one with the action runs, and the
    // result says whether any matched.
    for (const model::AITile &tile : viewModel()->panelTiles()) {
        if (tile.hasAction(action)) {
            viewModel()->runTile(tile);
            return true;
        }
    }
    return false;
}

void PanelFixture::addCustomPrompt(const QString &name, const QString &prompt)
{
    // Each call appends a new entry with a fresh id, even when a prompt of that name already
    // exists, so names can repeat.
    QList<model::CustomPrompt> prompts = m_fakes.store.customPrompts();
    model::CustomPrompt custom;
    custom.id = QUuid::createUuid();
    custom.name = name;
    custom.prompt = prompt;
    custom.actionCodes = QStringList{u"formal"_s};
    prompts.append(custom);
    m_fakes.store.setCustomPrompts(prompts);
}

void PanelFixture::removeCustomPrompt(const QString &name)
{
    QList<model::CustomPrompt> prompts = m_fakes.store.customPrompts();
    // Drops every prompt with this name, not only the first.
    prompts.removeIf([&name](const model::CustomPrompt &prompt) { return prompt.name == name; });
    m_fakes.store.setCustomPrompts(prompts);
}

bool PanelFixture::customPromptIsAdded(const QString &name) const
{
    // Answers with the flag of the first prompt of that name; false when none matches.
    for (const model::CustomPrompt &prompt : m_fakes.store.customPrompts()) {
        if (prompt.name == name)
            return prompt.isAddedToKeyboard;
    }
    return false;
}

void PanelFixture::removeAllGroups()
{
    m_fakes.store.setGroups({});
}

int PanelFixture::tileCount() const
{
    int count = 0;
    // Counts tiles in all of the store's groups, whether or not the panel lists them; 0 after
    // removeAllGroups.
    for (const model::TileGroup &group : m_fakes.store.groups())
        count += static_cast<int>(group.tiles.size());
    return count;
}

int PanelFixture::tilesWithAction(const QString &action) const
{
    int count = 0;
    for (const model::TileGroup &group : m_fakes.store.groups())
        count +=
            static_cast<int>(std::ranges::count_if(group.tiles, [&](const auto &t) { return t.hasAction(action); }));
    return count;
}

int PanelFixture::tilesWithPrompt(const QString &prompt) const
{
    int count = 0;
    for (const model::TileGroup &group : m_fakes.store.groups())
        count +=
            static_cast<int>(std::ranges::count_if(group.tiles, [&](const auto &t) { return t.prompt == prompt; }));
    return count;
}

QString PanelFixture::tileColorWithPrompt(const QString &prompt) const
{
    for (const model::TileGroup &group : m_fakes.store.groups()) {
        for (const model::AITile &tile : group.tiles) {
            // The first match in group order wins; an empty string when no tile has this prompt.
            if (tile.prompt == prompt)
                return tile.color;
        }
    }
    return {};
}

} // namespace quillmere::testing
