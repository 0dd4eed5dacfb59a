#include "XdgDesktopAppearance.h"

#include "DesktopSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace quillmere::platform {

namespace {

const QString kAppearance = u"org.freedesktop.appearance"_s;
const QString kGnomeInterface = u"org.gnome.desktop.interface"_s;
const QString kKdeGlobals = u"org.kde.kdeglobals.KDE"_s;

// qGuiApp is a plain cast: under a QCoreApplication (the command line) it is not null but wrong.
QGuiApplication *guiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}

// Qt's palette follows the desktop's theme where a platform theme knows it. A light palette says
// nothing (it is also what Qt shows when it knows nothing); a dark one is a choice.
ColorScheme paletteColorScheme()
{
    if (!guiApplication())
        return ColorScheme::noPreference;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
               ? ColorScheme::dark
               : ColorScheme::noPreference;
}

template <typename T> std::optional<T> firstOf(std::optional<T> preferred, std::optional<T> fallback)
{
    return preferred ? preferred : fallback;
}

} // namespace

XdgDesktopAppearance::XdgDesktopAppearance(const QDBusConnection &sessionBus, const QString &kdeGlobalsPath,
                                           QObject *parent)
    : DesktopAppearance(parent), m_portal(sessionBus, {kAppearance, kGnomeInterface, kKdeGlobals}),
      m_kde(kdeGlobalsPath)
{
    connect(&m_portal, &SettingsPortal::settingsChanged, this, &XdgDesktopAppearance::refresh);
    connect(&m_gnome, &GnomeAnimationSetting::changed, this, &XdgDesktopAppearance::refresh);
    connect(&m_kde, &KdeGlobals::changed, this, &XdgDesktopAppearance::refresh);
    if (QGuiApplication *application = guiApplication())
        application->installEventFilter(this);
    refresh();
}

bool XdgDesktopAppearance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == guiApplication() && event->type() == QEvent::ApplicationPaletteChange)
        refresh();
    return DesktopAppearance::eventFilter(watched, event);
}

DesktopSettings XdgDesktopAppearance::currentSettings() const
{
    DesktopSettings settings;
    settings.colorScheme =
        firstOf(portalColorScheme(m_portal.value(kAppearance, u"color-scheme"_s)), std::optional(paletteColorScheme()));
    settings.prefersReducedMotion = portalPreference(m_portal.value(kAppearance, u"reduced-motion"_s));
    settings.prefersHigherContrast = portalPreference(m_portal.value(kAppearance, u"contrast"_s));
    settings.gnomeAnimationsEnabled =
        firstOf(booleanSetting(m_portal.value(kGnomeInterface, u"enable-animations"_s)), m_gnome.animationsEnabled());
    settings.kdeAnimationDurationFactor = firstOf(
        numberSetting(m_portal.value(kKdeGlobals, u"AnimationDurationFactor"_s)), m_kde.animationDurationFactor());
    return settings;
}

void XdgDesktopAppearance::refresh()
{
    const DesktopSettings settings = currentSettings();
    const ColorScheme colorScheme = settings.colorScheme.value_or(ColorScheme::noPreference);
    const bool reduceMotion = reduceMotionOf(settings);
    const bool reduceTransparency = reduceTransparencyOf(settings);
    const bool increaseContrast = settings.prefersHigherContrast.value_or(false);
    if (colorScheme == m_colorScheme && reduceMotion == m_reduceMotion && reduceTransparency == m_reduceTransparency &&
        increaseContrast == m_increaseContrast)
        return;
    m_colorScheme = colorScheme;
    m_reduceMotion = reduceMotion;
    m_reduceTransparency = reduceTransparency;
    m_increaseContrast = increaseContrast;
    Q_EMIT changed();
}

} // namespace quillmere::platform
