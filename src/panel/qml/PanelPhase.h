/*
 * Exposes a PanelState to QML as one writable property plus boolean flags and an error message
 * derived from it. Each derived property reads m_state when asked and shares the stateChanged
 * notification, so one setState updates every binding at once.
 */
#pragma once

#include "panel/PanelState.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace quillmere::panel::qml {

// The panel's phase as flags a view can bind to: QML cannot name the lower-case kinds of PanelState.
class PanelPhase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quillmere::panel::PanelState state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool isTiles READ isTiles NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isSuggestion READ isSuggestion NOTIFY stateChanged)
    Q_PROPERTY(bool isError READ isError NOTIFY stateChanged)
    // Loading, suggestion or error: the suggestion card is shown.
    Q_PROPERTY(bool showsSuggestionPane READ showsSuggestionPane NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    using QObject::QObject;

    [[nodiscard]] const PanelState &state() const { return m_state; }
    void setState(const PanelState &state);

    // Each flag compares only the state's kind.
    [[nodiscard]] bool isTiles() const { return m_state.kind() == PanelState::Kind::tiles; }
    [[nodiscard]] bool isLoading() const { return m_state.kind() == PanelState::Kind::loading; }
    [[nodiscard]] bool isSuggestion() const { return m_state.kind() == PanelState::Kind::suggestion; }
    [[nodiscard]] bool isError() const { return m_state.kind() == PanelState::Kind::error; }
    // Defined as "not tiles", so any kind other than tiles shows the pane.
    [[nodiscard]] bool showsSuggestionPane() const { return !isTiles(); }
    // Returns the state's message whatever the kind is.
    [[nodiscard]] QString errorMessage() const { return m_state.message(); }

Q_SIGNALS:
    void stateChanged();

private:
    // Default-constructed until a view sets state.
    PanelState m_state;
};

} // namespace quillmere::panel::qml
