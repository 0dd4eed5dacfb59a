/*
 * Checks style::Theme, built from a store, a fake desktop appearance and the preferences. The
 * fixture builds the Theme only when make() is called. Some tests first set the store's choice,
 * the desktop state or a stored preference, then check what the new theme reads. Others change
 * these after construction and use signal spies to count colorsChanged, reduceMotionChanged,
 * reduceTransparencyChanged and fontsChanged.
 */
#include "style/Theme.h"

#include "platform/fake/FakeDesktopAppearance.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/panel/StoreOnFakes.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace quillmere;
using namespace Qt::StringLiterals;
using model::AppTheme;
using platform::ColorScheme;

namespace {

// The theme is declared last, so it is destroyed before the fakes and the desktop it was given.
struct ThemeFixture {
    quillmere::testing::StoreOnFakes fakes;
    platform::FakeDesktopAppearance desktop;
    std::unique_ptr<style::Theme> theme;

    style::Theme &make()
    {
        // Calling make again replaces the earlier theme, and any reference to the old one becomes
        // dangling.
        theme = std::make_unique<style::Theme>(fakes.store, desktop, fakes.preferences);
        return *theme;
    }
};

struct AppearanceCase {
    AppTheme choice;
    ColorScheme desktop;
    bool dark;
};

class ThemeAppearance : public ::testing::TestWithParam<AppearanceCase> {};

// The expected darkness also decides which palette primaryText must come from.
TEST_P(ThemeAppearance, IsTheStoresChoiceWithSystemFollowingTheDesktop)
{
    ThemeFixture f;
    f.fakes.store.setAppTheme(GetParam().choice);
    f.desktop.setColorScheme(GetParam().desktop);
    const style::Theme &theme = f.make();
    EXPECT_EQ(theme.isDark(), GetParam().dark);
    EXPECT_EQ(theme.primaryText(),
              (GetParam().dark ? style::darkThemeColors() : style::lightThemeColors()).primaryText);
}

// Under the system choice, no preference from the desktop counts as light.
INSTANTIATE_TEST_SUITE_P(Table, ThemeAppearance,
                         ::testing::Values(AppearanceCase{AppTheme::system, ColorScheme::dark, true},
                                           AppearanceCase{AppTheme::system, ColorScheme::light, false},
                                           AppearanceCase{AppTheme::system, ColorScheme::noPreference, false},
                                           AppearanceCase{AppTheme::light, ColorScheme::dark, false},
                                           AppearanceCase{AppTheme::dark, ColorScheme::light, true}));

// Each change that flips darkness emits colorsChanged once, so the count is 2 after the desktop
// change and the store change.
TEST(Theme, FollowsTheStoreAndTheDesktopAsTheyChange)
{
    ThemeFixture f;
    style::Theme &theme = f.make();
    QSignalSpy colors(&theme, &style::Theme::colorsChanged);

    f.desktop.setColorScheme(ColorScheme::dark);
    EXPECT_TRUE(theme.isDark());
    f.fakes.store.setAppTheme(AppTheme::light);
    EXPECT_FALSE(theme.isDark());
    EXPECT_EQ(colors.count(), 2);

    // A fixed choice ignores the desktop.
    f.desktop.setColorScheme(ColorScheme::light);
    // With a fixed choice, desktop changes emit nothing and the count stays at 2.
    f.desktop.setColorScheme(ColorScheme::dark);
    EXPECT_FALSE(theme.isDark());
    EXPECT_EQ(colors.count(), 2);

    f.fakes.store.setAppTheme(AppTheme::system);
    EXPECT_TRUE(theme.isDark());

    // Stronger contrast changes how highlights are drawn.
    const auto before = colors.count();
    f.desktop.setIncreaseContrast(true);
    EXPECT_TRUE(theme.increaseContrast());
    EXPECT_EQ(colors.count(), before + 1);
}

// In each row, desktopWish is what the fake desktop reports and expected is what the theme must
// give. warns says whether exactly one warning naming the key is expected.
struct WishCase {
    const char *name;
    QVariant stored; // invalid: nothing stored
    bool desktopWish;
    bool expected;
    bool warns;
};

class ThemeAccessibilityWishes : public ::testing::TestWithParam<WishCase> {};

// The same row runs for both keys, each with a fresh fixture. The log is captured before make(),
// so warnings raised while the theme reads the preference are counted.
TEST_P(ThemeAccessibilityWishes, FollowTheDesktopUnlessTheUserChose)
{
    const WishCase c = GetParam();
    for (const QString &key : {u"reduceMotion"_s, u"reduceTransparency"_s}) {
        SCOPED_TRACE(key.toStdString());
        ThemeFixture f;
        // Leaving the key unset is a different case from storing the text "system", and both must
        // follow the desktop.
        if (c.stored.isValid())
            f.fakes.preferences.setValue(key, c.stored);
        f.desktop.setReduceMotion(c.desktopWish);
        f.desktop.setReduceTransparency(c.desktopWish);
        const LogCapture log("quillmere.style", QtWarningMsg);
        const style::Theme &theme = f.make();
        EXPECT_EQ(key == u"reduceMotion"_s ? theme.reduceMotion() : theme.reduceTransparency(), c.expected);
        EXPECT_EQ(log.countContaining(key), c.warns ? 1 : 0);
    }
}

// "on" and "off" override the desktop. Unknown text such as "always" warns and falls back to the
// desktop's wish, here true. A boolean value is the wrong type, warns, and falls back to the
// desktop's false.
INSTANTIATE_TEST_SUITE_P(Table, ThemeAccessibilityWishes,
                         ::testing::Values(WishCase{"absent_desktop_off", {}, false, false, false},
                                           WishCase{"absent_desktop_on", {}, true, true, false},
                                           WishCase{"system", u"system"_s, true, true, false},
                                           WishCase{"on", u"on"_s, false, true, false},
                                           WishCase{"off", u"off"_s, true, false, false},
                                           WishCase{"unknown_text", u"always"_s, true, true, true},
                                           WishCase{"wrong_type", true, false, false, true}),
                         [](const auto &param) { return std::string(param.param.name); });

// A valid setting is stored and applied, with one reduceMotionChanged. An invalid one warns once
// and leaves both the theme's setting and the stored text at "off".
TEST(Theme, StoresTheUsersChoiceAndRefusesOthers)
{
    ThemeFixture f;
    f.desktop.setReduceMotion(true);
    style::Theme &theme = f.make();
    QSignalSpy motion(&theme, &style::Theme::reduceMotionChanged);

    theme.setReduceMotionSetting(u"off"_s);
    EXPECT_FALSE(theme.reduceMotion());
    EXPECT_EQ(f.fakes.preferences.string(u"reduceMotion"_s), u"off"_s);
    EXPECT_EQ(motion.count(), 1);

    const LogCapture log("quillmere.style", QtWarningMsg);
    theme.setReduceMotionSetting(u"yes"_s);
    EXPECT_EQ(theme.reduceMotionSetting(), u"off"_s);
    EXPECT_EQ(f.fakes.preferences.string(u"reduceMotion"_s), u"off"_s);
    EXPECT_EQ(log.messages().size(), 1);

    // Back to the desktop's wish, which changed meanwhile.
    f.desktop.setReduceMotion(false);
    EXPECT_EQ(motion.count(), 1);
    // Under "off", the desktop's changes emit nothing. Switching back to "system" applies the
    // desktop's current wish, true, and emits once more.
    f.desktop.setReduceMotion(true);
    theme.setReduceMotionSetting(u"system"_s);
    EXPECT_TRUE(theme.reduceMotion());
    EXPECT_EQ(motion.count(), 2);
}

// The floating material starts translucent. Under reduced transparency it equals the window
// background at full alpha, and each of the two signals fires exactly once.
TEST(Theme, DrawsFloatingSurfacesOpaqueUnderReduceTransparency)
{
    ThemeFixture f;
    style::Theme &theme = f.make();
    EXPECT_LT(theme.materialBackground().alpha(), 255);
    QSignalSpy colors(&theme, &style::Theme::colorsChanged);
    QSignalSpy transparency(&theme, &style::Theme::reduceTransparencyChanged);

    f.desktop.setReduceTransparency(true);
    EXPECT_EQ(theme.materialBackground(), theme.windowBackground());
    EXPECT_EQ(theme.materialBackground().alpha(), 255);
    EXPECT_EQ(colors.count(), 1);
    EXPECT_EQ(transparency.count(), 1);
}

// The theme is built before the application font changes, so it must follow later changes. A
// 12-point body gives a 24-point largeTitle, which is 26/13 of the body.
TEST(Theme, TextStylesFollowTheApplicationsFont)
{
    const QFont original = QGuiApplication::font();
    ThemeFixture f;
    style::Theme &theme = f.make();
    QFont font = original;
    font.setPointSizeF(10);
    QGuiApplication::setFont(font);
    EXPECT_DOUBLE_EQ(theme.body().pointSizeF(), 10);

    QSignalSpy fonts(&theme, &style::Theme::fontsChanged);
    font.setPointSizeF(12);
    QGuiApplication::setFont(font);
    EXPECT_EQ(fonts.count(), 1);
    EXPECT_DOUBLE_EQ(theme.body().pointSizeF(), 12);
    EXPECT_DOUBLE_EQ(theme.largeTitle().pointSizeF(), 24);
    EXPECT_EQ(theme.weighted(theme.body(), QFont::Medium).weight(), QFont::Medium);
    // Restores the application font so that later tests in the same binary start from the
    // original.
    QGuiApplication::setFont(original);
}

} // namespace
