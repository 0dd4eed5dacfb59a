/*
 * Checks how desktop settings become the application's wishes for reduced motion and reduced
 * transparency, how raw portal values are read, and how the KDE globals text is parsed and
 * watched. A parameter table passes each DesktopSettings value to reduceMotionOf and
 * reduceTransparencyOf. Plain tests cover portalColorScheme, portalPreference, booleanSetting,
 * numberSetting and KdeGlobals parsing. The last test writes a real file in a temporary folder and
 * waits for KdeGlobals to signal the change.
 */
#include "platform/linux/DesktopSettings.h"
#include "platform/linux/KdeGlobals.h"

#include "support/QtPrinters.h"

#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillmere::platform;
using namespace Qt::StringLiterals;

namespace {

// The designated initialisers in the table set only the field a case is about. Every other field
// keeps its default, so the empty row shows what the functions give when no desktop says anything.
struct WishCase {
    const char *name;
    DesktopSettings settings;
    bool reduceMotion;
    bool reduceTransparency;
};

class DesktopWishes : public ::testing::TestWithParam<WishCase> {};

// Each row checks both wishes, so a setting must move only the wish it belongs to. For example,
// higher contrast gives reduced transparency while reduced motion stays false.
TEST_P(DesktopWishes, AreTakenFromWhicheverDesktopSaysSo)
{
    EXPECT_EQ(reduceMotionOf(GetParam().settings), GetParam().reduceMotion);
    EXPECT_EQ(reduceTransparencyOf(GetParam().settings), GetParam().reduceTransparency);
}

// A KDE duration factor of exactly 0 counts as reduced motion, and 0.5 does not. GNOME counts only
// when animations are switched off, and the portal counts only when it says true.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopWishes,
    ::testing::Values(WishCase{"nothing_said", {}, false, false},
                      WishCase{"portal_reduced_motion", {.prefersReducedMotion = true}, true, false},
                      WishCase{"portal_no_preference", {.prefersReducedMotion = false}, false, false},
                      WishCase{"gnome_animations_off", {.gnomeAnimationsEnabled = false}, true, false},
                      WishCase{"gnome_animations_on", {.gnomeAnimationsEnabled = true}, false, false},
                      WishCase{"kde_instant", {.kdeAnimationDurationFactor = 0.0}, true, false},
                      WishCase{"kde_slower", {.kdeAnimationDurationFactor = 0.5}, false, false},
                      WishCase{"higher_contrast", {.prefersHigherContrast = true}, false, true}),
    [](const auto &param) { return std::string(param.param.name); });

// Colour scheme 1 is dark, 2 is light, and 0 or any other unsigned number means no preference. A
// string or an invalid variant gives nullopt. booleanSetting takes only a real boolean, so 0U is
// refused. numberSetting accepts doubles and numeric text with spaces around it.
TEST(PortalValues, AreReadAsThePortalSpecifiesThem)
{
    EXPECT_EQ(portalColorScheme(QVariant(1U)), ColorScheme::dark);
    EXPECT_EQ(portalColorScheme(QVariant(2U)), ColorScheme::light);
    EXPECT_EQ(portalColorScheme(QVariant(0U)), ColorScheme::noPreference);
    EXPECT_EQ(portalColorScheme(QVariant(7U)), ColorScheme::noPreference); // unknown: no preference
    EXPECT_EQ(portalColorScheme(QVariant(u"dark"_s)), std::nullopt);       // wrong type: nothing said
    EXPECT_EQ(portalColorScheme(QVariant()), std::nullopt);
    EXPECT_EQ(portalPreference(QVariant(1U)), true);
    EXPECT_EQ(portalPreference(QVariant(3U)), false);
    EXPECT_EQ(booleanSetting(QVariant(false)), false);
    EXPECT_EQ(booleanSetting(QVariant(0U)), std::nullopt);
    EXPECT_EQ(numberSetting(QVariant(u" 0 "_s)), 0.0);
    EXPECT_EQ(numberSetting(QVariant(0.25)), 0.25);
    EXPECT_EQ(numberSetting(QVariant(u"fast"_s)), std::nullopt);
}

// Only keys under [KDE] count, so the same key under [General] gives nullopt. Other keys in the
// group are skipped, spaces around the header, key and '=' are allowed, and a following group ends
// the search. Non-numeric text or an empty file gives nullopt.
TEST(KdeGlobals, ReadsTheAnimationSpeedOfTheKdeGroupOnly)
{
    EXPECT_EQ(KdeGlobals::animationDurationFactorIn(u"[General]\nAnimationDurationFactor=0\n"), std::nullopt);
    EXPECT_EQ(KdeGlobals::animationDurationFactorIn(u"[KDE]\nLookAndFeelPackage=x\nAnimationDurationFactor=0\n"), 0.0);
    EXPECT_EQ(KdeGlobals::animationDurationFactorIn(u"[KDE] \n AnimationDurationFactor = 0.5\n[Icons]\n"), 0.5);
    EXPECT_EQ(KdeGlobals::animationDurationFactorIn(u"[KDE]\nAnimationDurationFactor=slow\n"), std::nullopt);
    EXPECT_EQ(KdeGlobals::animationDurationFactorIn(u""), std::nullopt);
}

// A failed ASSERT here returns only from this helper, not from the calling test.
void writeFile(const QString &path, const QByteArray &content)
{
    // As KDE writes it: a new file renamed over the old one.
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    ASSERT_TRUE(file.commit());
}

// The file does not exist when KdeGlobals is built, so the watch must also catch the file
// appearing. The second write checks that the watch survives the file being replaced. Each wait
// allows up to five seconds.
TEST(KdeGlobals, NoticesTheFileAppearingAndBeingReplaced)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"kdeglobals"_s);
    // The spy is attached after construction, so only the two writes are counted.
    KdeGlobals globals(path);
    EXPECT_EQ(globals.animationDurationFactor(), std::nullopt);
    QSignalSpy changed(&globals, &KdeGlobals::changed);

    writeFile(path, "[KDE]\nAnimationDurationFactor=0\n");
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(globals.animationDurationFactor(), 0.0);

    writeFile(path, "[KDE]\nAnimationDurationFactor=1\n");
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(globals.animationDurationFactor(), 1.0);
}

} // namespace
