/*
 * Switches the hover and selection strengths for increased contrast, and signals only on a real
 * change.
 */
#include "ThemeTokens.h"

namespace quillmere::style {

void ThemeStrengths::setIncreaseContrast(bool increase)
{
    if (increase == m_increaseContrast)
        return;
    m_increaseContrast = increase;
    Q_EMIT changed();
}

} // namespace quillmere::style
