/*
 * Signals only when the new state compares unequal to the current one.
 */
#include "PanelPhase.h"

namespace quillmere::panel::qml {

void PanelPhase::setState(const PanelState &state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

} // namespace quillmere::panel::qml
