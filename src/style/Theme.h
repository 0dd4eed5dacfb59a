#pragma once

#include "AccessibilityOverride.h"
#include "TextStyles.h"
#include "ThemeColors.h"
#include "ThemeTokens.h"

#include <QFont>
#include <QObject>

#include <array>
#include <optional>

namespace quillmere::model {
class AppStore;
}
namespace quillmere::platform {
class DesktopAppearance;
class Preferences;
} // namespace quillmere::platform

namespace quillmere::style {

// What every view draws with: the colours of the current appearance, the text styles, the named
// measures (spacing, sizes, radii, durations, state strengths) and the accessibility wishes. The appearance is the
// store's theme choice; "system" follows the desktop's colour scheme (no preference counts as light). Reduce motion and
// reduce transparency follow the desktop unless the user overrode them (preferences "reduceMotion" and
// "reduceTransparency": "system", "on" or "off").
class Theme : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark NOTIFY colorsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY reduceTransparencyChanged)
    // The desktop asks for stronger contrast: highlights and hovers are drawn stronger.
    Q_PROPERTY(bool increaseContrast READ increaseContrast NOTIFY colorsChanged)
    Q_PROPERTY(
        QString reduceMotionSetting READ reduceMotionSetting WRITE setReduceMotionSetting NOTIFY reduceMotionChanged)
    Q_PROPERTY(QString reduceTransparencySetting READ reduceTransparencySetting WRITE setReduceTransparencySetting
                   NOTIFY reduceTransparencyChanged)

    Q_PROPERTY(QColor brandColor READ brandColor CONSTANT)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY colorsChanged)
    // The translucent fill of floating surfaces; the opaque window background under reduce transparency.
    Q_PROPERTY(QColor materialBackground READ materialBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor controlBackground READ controlBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor textBackground READ textBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectedContentBackground READ selectedContentBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor controlFill READ controlFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor separator READ separator NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryText READ primaryText NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY colorsChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY colorsChanged)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY colorsChanged)
    Q_PROPERTY(QColor destructive READ destructive NOTIFY colorsChanged)
    Q_PROPERTY(QColor warning READ warning NOTIFY colorsChanged)
    Q_PROPERTY(QColor success READ success NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    // The fills of a row under the pointer and of the selected row, at the state strengths.
    Q_PROPERTY(QColor hoverFill READ hoverFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectedFill READ selectedFill NOTIFY colorsChanged)

    Q_PROPERTY(quillmere::style::ThemeSpacing *spacing READ spacing CONSTANT)
    Q_PROPERTY(quillmere::style::ThemeSizes *size READ size CONSTANT)
    Q_PROPERTY(quillmere::style::ThemeRadii *radius READ radius CONSTANT)
    Q_PROPERTY(quillmere::style::ThemeDurations *duration READ duration CONSTANT)
    Q_PROPERTY(quillmere::style::ThemeStrengths *strength READ strength CONSTANT)

    Q_PROPERTY(QFont largeTitle READ largeTitle NOTIFY fontsChanged)
    Q_PROPERTY(QFont title READ title NOTIFY fontsChanged)
    Q_PROPERTY(QFont title2 READ title2 NOTIFY fontsChanged)
    Q_PROPERTY(QFont title3 READ title3 NOTIFY fontsChanged)
    Q_PROPERTY(QFont headline READ headline NOTIFY fontsChanged)
    Q_PROPERTY(QFont body READ body NOTIFY fontsChanged)
    Q_PROPERTY(QFont callout READ callout NOTIFY fontsChanged)
    Q_PROPERTY(QFont subheadline READ subheadline NOTIFY fontsChanged)
    Q_PROPERTY(QFont footnote READ footnote NOTIFY fontsChanged)
    Q_PROPERTY(QFont caption READ caption NOTIFY fontsChanged)
    Q_PROPERTY(QFont caption2 READ caption2 NOTIFY fontsChanged)

public:
    Theme(model::AppStore &store, platform::DesktopAppearance &desktop, platform::Preferences &preferences,
          QObject *parent = nullptr);

    [[nodiscard]] bool isDark() const { return m_dark; }
    [[nodiscard]] bool reduceMotion() const { return resolved(m_reduceMotionChoice, m_desktopReducesMotion); }
    [[nodiscard]] bool reduceTransparency() const
    {
        return resolved(m_reduceTransparencyChoice, m_desktopReducesTransparency);
    }
    [[nodiscard]] bool increaseContrast() const { return m_increaseContrast; }
    [[nodiscard]] QString reduceMotionSetting() const { return rawValue(m_reduceMotionChoice); }
    [[nodiscard]] QString reduceTransparencySetting() const { return rawValue(m_reduceTransparencyChoice); }
    // Stored in the preferences; a text other than "system", "on", "off" is refused with a warning.
    void setReduceMotionSetting(const QString &setting);
    void setReduceTransparencySetting(const QString &setting);

    [[nodiscard]] const ThemeColors &colors() const { return m_dark ? darkThemeColors() : lightThemeColors(); }
    [[nodiscard]] static QColor brandColor();
    [[nodiscard]] QColor windowBackground() const { return colors().windowBackground; }
    [[nodiscard]] QColor materialBackground() const;
    [[nodiscard]] QColor controlBackground() const { return colors().controlBackground; }
    [[nodiscard]] QColor textBackground() const { return colors().textBackground; }
    [[nodiscard]] QColor selectedContentBackground() const { return colors().selectedContentBackground; }
    [[nodiscard]] QColor controlFill() const { return colors().controlFill; }
    [[nodiscard]] QColor separator() const { return colors().separator; }
    [[nodiscard]] QColor primaryText() const { return colors().primaryText; }
    [[nodiscard]] QColor secondaryText() const { return colors().secondaryText; }
    [[nodiscard]] QColor tertiaryText() const { return colors().tertiaryText; }
    [[nodiscard]] QColor accent() const { return colors().accent; }
    [[nodiscard]] QColor onAccent() const { return colors().onAccent; }
    [[nodiscard]] QColor focusRing() const { return colors().focusRing; }
    [[nodiscard]] QColor destructive() const { return colors().destructive; }
    [[nodiscard]] QColor warning() const { return colors().warning; }
    [[nodiscard]] QColor success() const { return colors().success; }
    [[nodiscard]] QColor shadow() const { return colors().shadow; }
    [[nodiscard]] QColor hoverFill() const { return withAlpha(primaryText(), m_strength.hover()); }
    [[nodiscard]] QColor selectedFill() const { return withAlpha(accent(), m_strength.selected()); }
    // The colour at an opacity from 0 to 1: Theme.withAlpha(Theme.accent, Theme.strength.tint).
    Q_INVOKABLE [[nodiscard]] static QColor withAlpha(QColor color, qreal alpha);

    [[nodiscard]] ThemeSpacing *spacing() const { return &m_spacing; }
    [[nodiscard]] ThemeSizes *size() const { return &m_size; }
    [[nodiscard]] ThemeRadii *radius() const { return &m_radius; }
    [[nodiscard]] ThemeDurations *duration() const { return &m_duration; }
    [[nodiscard]] ThemeStrengths *strength() const { return &m_strength; }

    // The text styles on the application's font (which follows the desktop's).
    [[nodiscard]] QFont font(TextStyle style) const;
    [[nodiscard]] QFont largeTitle() const { return font(TextStyle::largeTitle); }
    [[nodiscard]] QFont title() const { return font(TextStyle::title); }
    [[nodiscard]] QFont title2() const { return font(TextStyle::title2); }
    [[nodiscard]] QFont title3() const { return font(TextStyle::title3); }
    [[nodiscard]] QFont headline() const { return font(TextStyle::headline); }
    [[nodiscard]] QFont body() const { return font(TextStyle::body); }
    [[nodiscard]] QFont callout() const { return font(TextStyle::callout); }
    [[nodiscard]] QFont subheadline() const { return font(TextStyle::subheadline); }
    [[nodiscard]] QFont footnote() const { return font(TextStyle::footnote); }
    [[nodiscard]] QFont caption() const { return font(TextStyle::caption); }
    [[nodiscard]] QFont caption2() const { return font(TextStyle::caption2); }
    // A style in another weight: font: Theme.weighted(Theme.body, Font.Medium).
    Q_INVOKABLE [[nodiscard]] static QFont weighted(QFont font, int weight);

Q_SIGNALS:
    void colorsChanged();
    void reduceMotionChanged();
    void reduceTransparencyChanged();
    void fontsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followAppearance();
    void followDesktopWishes();

    model::AppStore &m_store;
    platform::DesktopAppearance &m_desktop;
    platform::Preferences &m_preferences;
    bool m_dark = false;
    bool m_desktopReducesMotion = false;
    bool m_desktopReducesTransparency = false;
    bool m_increaseContrast = false;
    AccessibilityOverride m_reduceMotionChoice;
    AccessibilityOverride m_reduceTransparencyChoice;
    // Constant but for the strengths; mutable since QML reads them through const getters.
    mutable ThemeSpacing m_spacing;
    mutable ThemeSizes m_size;
    mutable ThemeRadii m_radius;
    mutable ThemeDurations m_duration;
    mutable ThemeStrengths m_strength;
    // Made on first use: the application's font exists only once a QGuiApplication does.
    mutable std::optional<std::array<QFont, 11>> m_fonts;
};

} // namespace quillmere::style
