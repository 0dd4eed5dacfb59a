#pragma once

#include "panel/PanelViewModel.h"
#include "platform/fake/MemoryClipboard.h"
#include "platform/fake/ScriptedAccessibility.h"
#include "support/panel/ScriptedRewriteService.h"
#include "support/panel/StoreOnFakes.h"

#include <QObject>
#include <QtQml/qqml.h>

#include <memory>

namespace quillmere::testing {

// A panel view model over fakes for QML tests and screenshots: the test chooses the selection,
// plays the writing service's answers and looks at what reached the store and the clipboard.
//     PanelFixture { id: fixture; selectedText: "teh cat" }  …  fixture.viewModel
class PanelFixture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Made on first read, with the selection and trust set until then.
    Q_PROPERTY(quillmere::panel::PanelViewModel *viewModel READ viewModel CONSTANT)
    Q_PROPERTY(QString selectedText MEMBER m_selectedText)
    // How the backend is reached: "encrypted", "thisComputer" or "unprotected" (the default).
    Q_PROPERTY(QString backendReach MEMBER m_backendReach)
    Q_PROPERTY(bool trusted READ trusted WRITE setTrusted)
    Q_PROPERTY(int requestCount READ requestCount)
    Q_PROPERTY(QString clipboardText READ clipboardText)

public:
    explicit PanelFixture(QObject *parent = nullptr);
    ~PanelFixture() override;

    [[nodiscard]] panel::PanelViewModel *viewModel();
    [[nodiscard]] bool trusted() const { return m_accessibility.readsAndSendsKeys; }
    void setTrusted(bool trusted) { m_accessibility.readsAndSendsKeys = trusted; }
    [[nodiscard]] int requestCount() const { return static_cast<int>(m_service.callCount()); }
    [[nodiscard]] QString clipboardText() const { return m_clipboard.string().value_or(QString()); }

    // The last request's action code and prompt.
    Q_INVOKABLE QString lastAction() const;
    Q_INVOKABLE QString lastPrompt() const;
    Q_INVOKABLE QString lastInstruction() const;
    Q_INVOKABLE void sendDelta(const QString &piece);
    Q_INVOKABLE void finish(const QString &result);
    Q_INVOKABLE void failWithNetworkError();
    // The server's answer to a tool that needs an AI provider it does not have.
    Q_INVOKABLE void failNeedingAProvider();
    // What the controller tells the view model once the selection is read.
    Q_INVOKABLE void setInsertRoute(const QString &hint, bool prefersCopy);
    // Runs the listed tile with this action code (proofread…).
    Q_INVOKABLE bool runTileWithAction(const QString &action);

    // With one transformation, so that it runs as a custom prompt with the selection.
    Q_INVOKABLE void addCustomPrompt(const QString &name, const QString &prompt);
    Q_INVOKABLE void removeCustomPrompt(const QString &name);
    Q_INVOKABLE bool customPromptIsAdded(const QString &name) const;
    Q_INVOKABLE void removeAllGroups();
    Q_INVOKABLE int tileCount() const;
    Q_INVOKABLE int tilesWithAction(const QString &action) const;
    Q_INVOKABLE int tilesWithPrompt(const QString &prompt) const;
    Q_INVOKABLE QString tileColorWithPrompt(const QString &prompt) const;

private:
    StoreOnFakes m_fakes;
    ScriptedRewriteService m_service;
    platform::ScriptedAccessibility m_accessibility;
    platform::MemoryClipboard m_clipboard;
    QString m_selectedText;
    QString m_backendReach;
    std::unique_ptr<panel::PanelViewModel> m_viewModel;
};

} // namespace quillmere::testing
