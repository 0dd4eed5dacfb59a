pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Quillmere.Style
import Quillmere.Style.Testing

// TestCase itself is never visible: what the tests show lives under this root.
Item {
    id: root
    width: 200
    height: 200

    TestCase {
        name: "Theme"

        function init() {
            StyleFixture.reset()
        }

        function test_appearance_data() {
            return [
                { tag: "system on a dark desktop", choice: "system", desktop: "dark", dark: true },
                { tag: "system on a light desktop", choice: "system", desktop: "light", dark: false },
                { tag: "system without a preference", choice: "system", desktop: "none", dark: false },
                { tag: "light on a dark desktop", choice: "light", desktop: "dark", dark: false },
                { tag: "dark on a light desktop", choice: "dark", desktop: "light", dark: true },
            ]
        }

        function test_appearance(data) {
            StyleFixture.appTheme = data.choice
            StyleFixture.desktopColorScheme = data.desktop
            compare(Theme.isDark, data.dark)
            // Dark text on light, light text on dark; the accent is the brand in both.
            compare(Theme.primaryText.r > 0.5, data.dark)
            compare(Theme.windowBackground.r < 0.5, data.dark)
            compare(Theme.accent, Theme.brandColor)
        }

        function test_bindingsFollowTheSwitch() {
            const label = createTemporaryQmlObject("import QtQuick; import Quillmere.Style; Text { color: Theme.primaryText; font: Theme.body }", root)
            const lightText = label.color.toString()
            StyleFixture.desktopColorScheme = "dark"
            verify(label.color.toString() !== lightText)
            compare(label.color.toString(), Theme.primaryText.toString())
            compare(label.font.pointSize, Theme.body.pointSize)
        }

        function test_reduceMotionAndTransparency_data() {
            return [
                { tag: "following the desktop", setting: "system", desktop: true, expected: true },
                { tag: "on against the desktop", setting: "on", desktop: false, expected: true },
                { tag: "off against the desktop", setting: "off", desktop: true, expected: false },
            ]
        }

        function test_reduceMotionAndTransparency(data) {
            StyleFixture.desktopReducesMotion = data.desktop
            StyleFixture.desktopReducesTransparency = data.desktop
            Theme.reduceMotionSetting = data.setting
            Theme.reduceTransparencySetting = data.setting
            compare(Theme.reduceMotion, data.expected)
            compare(Theme.reduceTransparency, data.expected)
            // Floating surfaces turn opaque.
            compare(Theme.materialBackground.a === 1, data.expected)
        }

        function test_textStylesAndWeights() {
            verify(Theme.largeTitle.pointSize > Theme.title.pointSize)
            verify(Theme.body.pointSize > Theme.caption.pointSize)
            compare(Theme.headline.weight, Font.DemiBold)
            const medium = Theme.weighted(Theme.body, Font.Medium)
            compare(medium.weight, Font.Medium)
            compare(medium.pointSize, Theme.body.pointSize)
        }
    }
}
