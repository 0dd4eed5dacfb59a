/*
 * Stores the entrance and exit scale and opacity, and emits presentationChanged only when
 * qFuzzyCompare finds either value changed.
 */
#include "PanelFrameState.h"

namespace quillmere::panel::qml {

PanelFrameState::PanelFrameState(bool translucent, QObject *parent) : QObject(parent), m_translucent(translucent)
{
}

void PanelFrameState::setPresentation(qreal scale, qreal opacity)
{
    if (qFuzzyCompare(scale, m_scale) && qFuzzyCompare(opacity, m_opacity))
        return;
    m_scale = scale;
    m_opacity = opacity;
    Q_EMIT presentationChanged();
}

} // namespace quillmere::panel::qml
