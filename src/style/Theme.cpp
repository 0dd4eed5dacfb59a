/*
 * Keeps the appearance the views draw with (dark or light, increased contrast, reduce motion and
 * reduce transparency) and hands out the matching colours and fonts. The constructor reads the
 * current store, desktop and preference values, and later changes come in through the store's and
 * the desktop's signals. followAppearance and followDesktopWishes recompute that state and emit a
 * signal only when a resolved value really differs. The setters write the user's override to the
 * preferences. Fonts are built on first use and cached, and the event filter drops the cache when
 * the application font changes.
 */
#include "Theme.h"

#include "Brand.h"
#include "StyleLogging.h"

#include "model/AppStore.h"
#include "platform/DesktopAppearance.h"
#include "platform/Preferences.h"

#include <QEvent>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace quillmere::style {

namespace {

const QString kReduceMotionKey = u"reduceMotion"_s;
const QString kReduceTransparencyKey = u"reduceTransparency"_s;

// An explicit light or dark choice wins over the desktop. Under "system", any scheme other than
// dark, including no preference, counts as light.
bool appearsDark(model::AppTheme theme, platform::ColorScheme desktopScheme)
{
    switch (theme) {
    case model::AppTheme::dark:
        return true;
    case model::AppTheme::light:
        return false;
    case model::AppTheme::system:
        break;
    }
    return desktopScheme == platform::ColorScheme::dark;
}

// Stores a new choice; false (and nothing stored) for a text that is not a choice.
bool storeChoice(platform::Preferences &preferences, const QString &key, const QString &setting,
                 AccessibilityOverride &choice)
{
    // Writes rawValue of the parsed choice rather than the text as given, so the preferences hold
    // only the canonical spellings.
    const std::optional<AccessibilityOverride> parsed = accessibilityOverrideFromRawValue(setting);
    if (!parsed) {
        qCWarning(lcStyle) << "ignored" << setting << "for" << key << "- the choices are system, on, off";
        return false;
    }
    choice = *parsed;
    preferences.setValue(key, rawValue(choice));
    return true;
}

} // namespace

// Every member is filled from the current values, so the getters are already correct before any
// change signal arrives.
Theme::Theme(model::AppStore &store, platform::DesktopAppearance &desktop, platform::Preferences &preferences,
             QObject *parent)
    : QObject(parent), m_store(store), m_desktop(desktop), m_preferences(preferences),
      m_dark(appearsDark(store.appTheme(), desktop.colorScheme())), m_desktopReducesMotion(desktop.reduceMotion()),
      m_desktopReducesTransparency(desktop.reduceTransparency()), m_increaseContrast(desktop.increaseContrast()),
      m_reduceMotionChoice(readAccessibilityOverride(preferences, kReduceMotionKey)),
      m_reduceTransparencyChoice(readAccessibilityOverride(preferences, kReduceTransparencyKey))
{
    m_strength.setIncreaseContrast(m_increaseContrast);
    connect(&store, &model::AppStore::appThemeChanged, this, &Theme::followAppearance);
    // Qt calls slots in the order they were connected, so on one desktop change the appearance is
    // updated before the accessibility wishes.
    connect(&desktop, &platform::DesktopAppearance::changed, this, &Theme::followAppearance);
    connect(&desktop, &platform::DesktopAppearance::changed, this, &Theme::followDesktopWishes);
    // qGuiApp is a plain cast, not null under a QCoreApplication.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        application->installEventFilter(this);
}

void Theme::setReduceMotionSetting(const QString &setting)
{
    // The old choice is kept because storeChoice overwrites the member. Setting "on" twice
    // therefore signals once, and a refused text signals nothing.
    const AccessibilityOverride previous = m_reduceMotionChoice;
    if (storeChoice(m_preferences, kReduceMotionKey, setting, m_reduceMotionChoice) && previous != m_reduceMotionChoice)
        Q_EMIT reduceMotionChanged();
}

void Theme::setReduceTransparencySetting(const QString &setting)
{
    const AccessibilityOverride previous = m_reduceTransparencyChoice;
    if (storeChoice(m_preferences, kReduceTransparencyKey, setting, m_reduceTransparencyChoice) &&
        previous != m_reduceTransparencyChoice) {
        Q_EMIT reduceTransparencyChanged();
        Q_EMIT colorsChanged(); // the material's fill depends on it
    }
}

QColor Theme::brandColor()
{
    return style::brandColor();
}

QColor Theme::materialBackground() const
{
    return reduceTransparency() ? colors().windowBackground : colors().materialBackground;
}

QColor Theme::withAlpha(QColor color, qreal alpha)
{
    // Replaces the colour's own alpha instead of multiplying it. For example, primaryText in light
    // (black at 0.88) with a hover strength of 0.10 gives black at 0.10, not 0.088.
    color.setAlphaF(float(alpha));
    return color;
}

QFont Theme::font(TextStyle style) const
{
    if (!m_fonts) {
        // Without a QGuiApplication there is no application font, so a default QFont is used
        // instead.
        const QFont base = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
                               ? QGuiApplication::font()
                               : QFont();
        std::array<QFont, 11> fonts;
        // TextStyle(i) relies on the enum running from 0 to 10 in declaration order, matching the
        // array's 11 slots.
        for (std::size_t i = 0; i < fonts.size(); ++i)
            fonts[i] = textStyleFont(TextStyle(i), base);
        m_fonts = fonts;
    }
    return (*m_fonts)[std::size_t(style)];
}

QFont Theme::weighted(QFont font, int weight)
{
    font.setWeight(QFont::Weight(weight));
    return font;
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    // The cache is only dropped if it was built. If nothing has read a font yet, there is nothing
    // stale and no signal is sent.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange && m_fonts) {
        m_fonts.reset();
        Q_EMIT fontsChanged();
    }
    // The event always goes on to its target, because this filter only observes it.
    return QObject::eventFilter(watched, event);
}

void Theme::followAppearance()
{
    const bool dark = appearsDark(m_store.appTheme(), m_desktop.colorScheme());
    const bool increaseContrast = m_desktop.increaseContrast();
    // A desktop change that touched only motion or transparency ends here without emitting
    // colorsChanged.
    if (dark == m_dark && increaseContrast == m_increaseContrast)
        return;
    m_dark = dark;
    m_increaseContrast = increaseContrast;
    // The strengths emit their own changed signal, while hoverFill and selectedFill are refreshed
    // through colorsChanged.
    m_strength.setIncreaseContrast(increaseContrast);
    Q_EMIT colorsChanged();
}

void Theme::followDesktopWishes()
{
    // The resolved values are captured before the desktop fields change. If a user override of
    // "on" or "off" hides the desktop's change, nothing is emitted.
    const bool reducedMotion = reduceMotion();
    const bool reducedTransparency = reduceTransparency();
    m_desktopReducesMotion = m_desktop.reduceMotion();
    m_desktopReducesTransparency = m_desktop.reduceTransparency();
    if (reducedMotion != reduceMotion())
        Q_EMIT reduceMotionChanged();
    if (reducedTransparency != reduceTransparency()) {
        Q_EMIT reduceTransparencyChanged();
        // The material fill switches to the opaque window background under reduce transparency.
        Q_EMIT colorsChanged();
    }
}

} // namespace quillmere::style
