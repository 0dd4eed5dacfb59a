/*
 * A desktop appearance held in four members that tests set directly; it starts with no colour
 * scheme preference and every accessibility option off.
 */
#pragma once

#include "platform/DesktopAppearance.h"

namespace quillmere::platform {

// A desktop whose looks the test sets; every setter announces the change.
class FakeDesktopAppearance final : public DesktopAppearance {
    Q_OBJECT
public:
    using DesktopAppearance::DesktopAppearance;

    [[nodiscard]] ColorScheme colorScheme() const override { return m_colorScheme; }
    [[nodiscard]] bool reduceMotion() const override { return m_reduceMotion; }
    [[nodiscard]] bool reduceTransparency() const override { return m_reduceTransparency; }
    [[nodiscard]] bool increaseContrast() const override { return m_increaseContrast; }

    void setColorScheme(ColorScheme scheme)
    {
        m_colorScheme = scheme;
        // Emitted even when the new scheme equals the old one, so a test can make listeners
        // re-read without changing anything.
        Q_EMIT changed();
    }
    void setReduceMotion(bool reduce)
    {
        m_reduceMotion = reduce;
        // Like the other setters, this does not compare with the old value before emitting.
        Q_EMIT changed();
    }
    void setReduceTransparency(bool reduce)
    {
        m_reduceTransparency = reduce;
        Q_EMIT changed();
    }
    void setIncreaseContrast(bool increase)
    {
        m_increaseContrast = increase;
        Q_EMIT changed();
    }

private:
    ColorScheme m_colorScheme = ColorScheme::noPreference;
    bool m_reduceMotion = false;
    bool m_reduceTransparency = false;
    bool m_increaseContrast = false;
};

} // namespace quillmere::platform
