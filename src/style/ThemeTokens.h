#pragma once

#include <QObject>

namespace quillmere::style {

// The named measures every view is laid out with, in the manner of a design system's units: a view
// says what a gap is for, and the number lives here once. Pixels unless said otherwise.

// Gaps and paddings.
class ThemeSpacing : public QObject {
    Q_OBJECT
    // Between the rows of a list.
    Q_PROPERTY(int listGap READ listGap CONSTANT)
    // Between a small symbol and its label in a badge.
    Q_PROPERTY(int tiny READ tiny CONSTANT)
    Q_PROPERTY(int xSmall READ xSmall CONSTANT)
    Q_PROPERTY(int small READ small CONSTANT)
    Q_PROPERTY(int medium READ medium CONSTANT)
    Q_PROPERTY(int large READ large CONSTANT)
    Q_PROPERTY(int xLarge READ xLarge CONSTANT)
    // Above and below a message that stands alone in a pane.
    Q_PROPERTY(int section READ section CONSTANT)
    // Added below each line of a long text.
    Q_PROPERTY(int lineGap READ lineGap CONSTANT)
    // Inside a list row, above and below its content, and at its sides.
    Q_PROPERTY(int rowVertical READ rowVertical CONSTANT)
    Q_PROPERTY(int rowHorizontal READ rowHorizontal CONSTANT)
    // Between a list and the edges of its pane.
    Q_PROPERTY(int listMargin READ listMargin CONSTANT)
    // Between text (or a bar) and the edges of its pane.
    Q_PROPERTY(int content READ content CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int listGap() { return 2; }
    [[nodiscard]] static int tiny() { return 3; }
    [[nodiscard]] static int xSmall() { return 4; }
    [[nodiscard]] static int small() { return 6; }
    [[nodiscard]] static int medium() { return 8; }
    [[nodiscard]] static int large() { return 12; }
    [[nodiscard]] static int xLarge() { return 20; }
    [[nodiscard]] static int section() { return 24; }
    [[nodiscard]] static int lineGap() { return 5; }
    [[nodiscard]] static int rowVertical() { return 7; }
    [[nodiscard]] static int rowHorizontal() { return 10; }
    [[nodiscard]] static int listMargin() { return 10; }
    [[nodiscard]] static int content() { return 14; }
};

// The sizes of symbols and controls.
class ThemeSizes : public QObject {
    Q_OBJECT
    Q_PROPERTY(int badgeSymbol READ badgeSymbol CONSTANT)
    Q_PROPERTY(int chevron READ chevron CONSTANT)
    Q_PROPERTY(int buttonSymbol READ buttonSymbol CONSTANT)
    Q_PROPERTY(int toggleSymbol READ toggleSymbol CONSTANT)
    Q_PROPERTY(int barSymbol READ barSymbol CONSTANT)
    Q_PROPERTY(int rowSymbol READ rowSymbol CONSTANT)
    // The column a row's symbol is centred in, so that titles line up whatever the symbol's width.
    Q_PROPERTY(int symbolColumn READ symbolColumn CONSTANT)
    Q_PROPERTY(int noticeSymbol READ noticeSymbol CONSTANT)
    // A small toggle in a header.
    Q_PROPERTY(int toggleWidth READ toggleWidth CONSTANT)
    Q_PROPERTY(int toggleHeight READ toggleHeight CONSTANT)
    // The controls of an action bar: its height, a symbol button, the primary button.
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)
    Q_PROPERTY(int barButtonWidth READ barButtonWidth CONSTANT)
    Q_PROPERTY(int barPrimaryWidth READ barPrimaryWidth CONSTANT)
    // The line between two buttons of one capsule.
    Q_PROPERTY(int barDivider READ barDivider CONSTANT)
    // A text button, and a button that is only a symbol.
    Q_PROPERTY(int buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(int symbolButton READ symbolButton CONSTANT)
    // The dots of a busy indicator.
    Q_PROPERTY(int dot READ dot CONSTANT)
    // The panel: the narrowest its tile pane gets, and the height of the suggestion's action bar.
    Q_PROPERTY(int paneMinimumWidth READ paneMinimumWidth CONSTANT)
    Q_PROPERTY(int actionBar READ actionBar CONSTANT)
    // Borders and separators.
    Q_PROPERTY(qreal hairline READ hairline CONSTANT)
    // The keyboard focus: the row's outline, the button's ring and its gap to the button.
    Q_PROPERTY(int focusBorder READ focusBorder CONSTANT)
    Q_PROPERTY(qreal focusRing READ focusRing CONSTANT)
    Q_PROPERTY(int focusRingGap READ focusRingGap CONSTANT)
    // A focused field: the width of its brand-coloured ring and how far its glow spreads.
    Q_PROPERTY(qreal brandRing READ brandRing CONSTANT)
    Q_PROPERTY(int focusGlow READ focusGlow CONSTANT)
    // The strip over which content fades out at a pane's edge.
    Q_PROPERTY(int edgeFade READ edgeFade CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int badgeSymbol() { return 10; }
    [[nodiscard]] static int chevron() { return 11; }
    [[nodiscard]] static int buttonSymbol() { return 12; }
    [[nodiscard]] static int toggleSymbol() { return 14; }
    [[nodiscard]] static int barSymbol() { return 15; }
    [[nodiscard]] static int rowSymbol() { return 18; }
    [[nodiscard]] static int symbolColumn() { return 26; }
    [[nodiscard]] static int noticeSymbol() { return 34; }
    [[nodiscard]] static int toggleWidth() { return 30; }
    [[nodiscard]] static int toggleHeight() { return 24; }
    [[nodiscard]] static int barHeight() { return 26; }
    [[nodiscard]] static int barButtonWidth() { return 36; }
    [[nodiscard]] static int barPrimaryWidth() { return 38; }
    [[nodiscard]] static int barDivider() { return 16; }
    [[nodiscard]] static int buttonHeight() { return 28; }
    [[nodiscard]] static int symbolButton() { return 28; }
    [[nodiscard]] static int dot() { return 12; }
    [[nodiscard]] static int paneMinimumWidth() { return 260; }
    [[nodiscard]] static int actionBar() { return 32; }
    [[nodiscard]] static qreal hairline() { return 0.5; }
    [[nodiscard]] static int focusBorder() { return 2; }
    [[nodiscard]] static qreal focusRing() { return 2.5; }
    [[nodiscard]] static int focusRingGap() { return 3; }
    [[nodiscard]] static int edgeFade() { return 24; }
    [[nodiscard]] static qreal brandRing() { return 1.2; }
    [[nodiscard]] static int focusGlow() { return 4; }
};

// Corner radii. A capsule takes half its height and needs none.
class ThemeRadii : public QObject {
    Q_OBJECT
    Q_PROPERTY(int small READ small CONSTANT)
    Q_PROPERTY(int row READ row CONSTANT)
    // The most a text field rounds, however tall it grows.
    Q_PROPERTY(int field READ field CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int small() { return 7; }
    [[nodiscard]] static int row() { return 8; }
    [[nodiscard]] static int field() { return 18; }
};

// Durations in milliseconds, besides the springs and the ease-out curve of the motion table.
class ThemeDurations : public QObject {
    Q_OBJECT
    // A colour following hover, press and selection.
    Q_PROPERTY(int stateChange READ stateChange CONSTANT)
    // A list scrolling its current row into view.
    Q_PROPERTY(int reveal READ reveal CONSTANT)
    // One view of a pane giving way to another.
    Q_PROPERTY(int crossfade READ crossfade CONSTANT)
    // A busy indicator coming and going.
    Q_PROPERTY(int indicatorFade READ indicatorFade CONSTANT)
    // Text arriving or leaving.
    Q_PROPERTY(int textFade READ textFade CONSTANT)
    // A busy indicator's dot growing or shrinking, and the delay between two dots.
    Q_PROPERTY(int pulse READ pulse CONSTANT)
    Q_PROPERTY(int pulseStagger READ pulseStagger CONSTANT)
    Q_PROPERTY(int toolTipDelay READ toolTipDelay CONSTANT)
    // Sooner over a correction in a text, where the pointer is already reading.
    Q_PROPERTY(int correctionTipDelay READ correctionTipDelay CONSTANT)
    // How long a confirmation such as "Copied" stays.
    Q_PROPERTY(int toast READ toast CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int stateChange() { return 120; }
    [[nodiscard]] static int reveal() { return 150; }
    [[nodiscard]] static int crossfade() { return 180; }
    [[nodiscard]] static int indicatorFade() { return 200; }
    [[nodiscard]] static int textFade() { return 280; }
    [[nodiscard]] static int pulse() { return 600; }
    [[nodiscard]] static int pulseStagger() { return 200; }
    [[nodiscard]] static int toolTipDelay() { return 500; }
    [[nodiscard]] static int correctionTipDelay() { return 300; }
    [[nodiscard]] static int toast() { return 1200; }
};

// How strongly a state shows: the opacity of a fill or a tint, from 0 to 1. Hover and selection
// are stronger when the desktop asks for increased contrast.
class ThemeStrengths : public QObject {
    Q_OBJECT
    // A row under the pointer or active: the text colour over the background.
    Q_PROPERTY(qreal hover READ hover NOTIFY changed)
    // The selected row: the accent over the background.
    Q_PROPERTY(qreal selected READ selected NOTIFY changed)
    // A quiet accent-coloured control at rest.
    Q_PROPERTY(qreal tint READ tint CONSTANT)
    // The overlay a row button puts on its label: pointer over it, pressed, focused.
    Q_PROPERTY(qreal buttonHover READ buttonHover CONSTANT)
    Q_PROPERTY(qreal buttonPressed READ buttonPressed CONSTANT)
    Q_PROPERTY(qreal buttonFocus READ buttonFocus CONSTANT)
    // How much a pressable label dims when pressed and under the pointer, and shrinks when pressed.
    Q_PROPERTY(qreal pressedDim READ pressedDim CONSTANT)
    Q_PROPERTY(qreal hoverDim READ hoverDim CONSTANT)
    Q_PROPERTY(qreal pressedShrink READ pressedShrink CONSTANT)
    // How much smaller a view starts as it comes in: a notice or a pane; the "Copied" toast. And how
    // much smaller it gets as it goes: a busy indicator, the toast.
    Q_PROPERTY(qreal enterShrink READ enterShrink CONSTANT)
    Q_PROPERTY(qreal popShrink READ popShrink CONSTANT)
    Q_PROPERTY(qreal leaveShrink READ leaveShrink CONSTANT)
    // A busy indicator's dot between pulses: its opacity and its scale.
    Q_PROPERTY(qreal dotRestOpacity READ dotRestOpacity CONSTANT)
    Q_PROPERTY(qreal dotRestScale READ dotRestScale CONSTANT)
    // The smallest share of its size a one-line label may shrink to, to fit.
    Q_PROPERTY(qreal fitText READ fitText CONSTANT)
    // How much a pressed row shrinks, and how much a highlighted row's symbol grows across and up.
    Q_PROPERTY(qreal rowPressedShrink READ rowPressedShrink CONSTANT)
    Q_PROPERTY(qreal symbolGrowthX READ symbolGrowthX CONSTANT)
    Q_PROPERTY(qreal symbolGrowthY READ symbolGrowthY CONSTANT)
    // The brand-coloured ring of a focused field.
    Q_PROPERTY(qreal brandRing READ brandRing CONSTANT)
    // The soft outer ring around a focused button, and a focused field's glow.
    Q_PROPERTY(qreal focusHalo READ focusHalo CONSTANT)
    // A symbol that is pressed, one that is disabled, and a hint below a message.
    Q_PROPERTY(qreal pressedSymbol READ pressedSymbol CONSTANT)
    Q_PROPERTY(qreal disabled READ disabled CONSTANT)
    Q_PROPERTY(qreal hint READ hint CONSTANT)
    // A floating window's background where a compositor draws behind it, its frame's outline, and
    // its shadow right at the edge.
    Q_PROPERTY(qreal floatingSurface READ floatingSurface CONSTANT)
    Q_PROPERTY(qreal frame READ frame CONSTANT)
    Q_PROPERTY(qreal shadow READ shadow CONSTANT)
    // Where a surface floats over everything: the toast's fill in the dark appearance and in the light.
    Q_PROPERTY(qreal floatingDark READ floatingDark CONSTANT)
    Q_PROPERTY(qreal floatingLight READ floatingLight CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] qreal hover() const { return m_increaseContrast ? 0.16 : 0.10; }
    [[nodiscard]] qreal selected() const { return m_increaseContrast ? 0.34 : 0.22; }
    [[nodiscard]] static qreal tint() { return 0.14; }
    [[nodiscard]] static qreal buttonHover() { return 0.05; }
    [[nodiscard]] static qreal buttonPressed() { return 0.08; }
    [[nodiscard]] static qreal buttonFocus() { return 0.04; }
    [[nodiscard]] static qreal pressedDim() { return 0.15; }
    [[nodiscard]] static qreal hoverDim() { return 0.08; }
    [[nodiscard]] static qreal pressedShrink() { return 0.03; }
    [[nodiscard]] static qreal rowPressedShrink() { return 0.04; }
    [[nodiscard]] static qreal symbolGrowthX() { return 0.08; }
    [[nodiscard]] static qreal symbolGrowthY() { return 0.07; }
    [[nodiscard]] static qreal fitText() { return 0.8; }
    [[nodiscard]] static qreal enterShrink() { return 0.04; }
    [[nodiscard]] static qreal popShrink() { return 0.15; }
    [[nodiscard]] static qreal leaveShrink() { return 0.08; }
    [[nodiscard]] static qreal dotRestOpacity() { return 0.4; }
    [[nodiscard]] static qreal dotRestScale() { return 0.5; }
    [[nodiscard]] static qreal focusHalo() { return 0.35; }
    [[nodiscard]] static qreal brandRing() { return 0.9; }
    [[nodiscard]] static qreal pressedSymbol() { return 0.6; }
    [[nodiscard]] static qreal disabled() { return 0.45; }
    [[nodiscard]] static qreal hint() { return 0.7; }
    [[nodiscard]] static qreal floatingSurface() { return 0.96; }
    [[nodiscard]] static qreal frame() { return 0.14; }
    [[nodiscard]] static qreal shadow() { return 0.16; }
    [[nodiscard]] static qreal floatingDark() { return 0.92; }
    [[nodiscard]] static qreal floatingLight() { return 0.78; }

    void setIncreaseContrast(bool increase);

Q_SIGNALS:
    void changed();

private:
    bool m_increaseContrast = false;
};

} // namespace quillmere::style
