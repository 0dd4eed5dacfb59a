#pragma once

#include "GnomeAnimationSetting.h"
#include "KdeGlobals.h"
#include "SettingsPortal.h"

#include "platform/DesktopAppearance.h"

namespace quillmere::platform {

struct DesktopSettings;

// The desktop's looks from the settings portal first; where the portal is missing or silent, from
// GNOME's settings, KDE's kdeglobals and, for the colour scheme, the darkness of Qt's palette.
class XdgDesktopAppearance final : public DesktopAppearance {
    Q_OBJECT
public:
    XdgDesktopAppearance(const QDBusConnection &sessionBus, const QString &kdeGlobalsPath, QObject *parent = nullptr);

    [[nodiscard]] ColorScheme colorScheme() const override { return m_colorScheme; }
    [[nodiscard]] bool reduceMotion() const override { return m_reduceMotion; }
    [[nodiscard]] bool reduceTransparency() const override { return m_reduceTransparency; }
    [[nodiscard]] bool increaseContrast() const override { return m_increaseContrast; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] DesktopSettings currentSettings() const;
    void refresh();

    SettingsPortal m_portal;
    GnomeAnimationSetting m_gnome;
    KdeGlobals m_kde;
    ColorScheme m_colorScheme = ColorScheme::noPreference;
    bool m_reduceMotion = false;
    bool m_reduceTransparency = false;
    bool m_increaseContrast = false;
};

} // namespace quillmere::platform
