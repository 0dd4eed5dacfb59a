pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmere.Style

// Every piece of Quillmere.Style on one page, for screenshots in both appearances.
Rectangle {
    id: gallery

    required property list<string> symbolNames
    // Where a pointer should rest to show the hover state (the runner moves it there).
    // "buttons": the pointer on a button and keyboard focus on another; "rows": the same for rows.
    property string showing: "buttons"
    // The hover and focus animations have finished.
    readonly property bool settled: showing === "buttons"
                                    ? hoveredButton.hoverAmount === 1 && focusedButton.focusRingOpacity === 1
                                    : hoveredRow.fillOpacity === 0.05 && focusedRow.focusRingOpacity === 1

    width: 1180
    height: column.implicitHeight + 40
    color: Theme.windowBackground

    component SectionTitle: Label {
        font: Theme.headline
        color: Theme.primaryText
        Layout.topMargin: 6
    }
    component ButtonLabel: Rectangle {
        id: buttonLabel
        property alias text: labelText.text
        property bool dimmed: false
        implicitWidth: labelText.implicitWidth + 32
        implicitHeight: 36
        radius: 10
        color: Theme.controlBackground
        border.color: Theme.separator
        Label {
            id: labelText
            anchors.centerIn: parent
            font: Theme.weighted(Theme.body, Font.Medium)
            color: buttonLabel.dimmed ? Theme.tertiaryText : Theme.primaryText
        }
    }
    component RowLabel: RowLayout {
        property alias text: rowText.text
        spacing: 12
        SymbolIcon {
            symbol: "wand.and.sparkles.inverse"
            size: 22
            color: "#5FC4EA"
            Layout.leftMargin: 10
        }
        Label {
            id: rowText
            font: Theme.body
            color: Theme.primaryText
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
        }
    }

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: gallery.width - 40
        spacing: 10

        Label {
            text: "Quillmere.Style — " + (Theme.isDark ? "dark" : "light")
            font: Theme.largeTitle
            color: Theme.primaryText
        }

        SectionTitle { text: "Brand" }
        RowLayout {
            spacing: 16
            Rectangle {
                width: 40
                height: 40
                radius: 8
                color: Theme.brandColor
            }
            BrandGradientRectangle {
                width: 220
                height: 40
                radius: 8
            }
            BrandGradientRectangle {
                width: 220
                height: 40
                radius: 10
                strokeWidth: 2
            }
            SymbolIcon {
                symbol: "sparkles"
                size: 32
                weight: Font.Medium
                brandGradient: true
            }
            SymbolIcon {
                symbol: "mic.fill"
                size: 32
                brandGradient: true
            }
        }

        SectionTitle { text: "Text styles" }
        Flow {
            Layout.fillWidth: true
            spacing: 18
            Repeater {
                model: ["largeTitle", "title", "title2", "title3", "headline", "body", "callout", "subheadline",
                    "footnote", "caption", "caption2"]
                delegate: Label {
                    required property string modelData
                    text: modelData
                    font: Theme[modelData]
                    color: Theme.primaryText
                }
            }
        }

        SectionTitle { text: "Colours" }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: ["windowBackground", "materialBackground", "controlBackground", "textBackground",
                    "selectedContentBackground", "controlFill", "separator", "primaryText", "secondaryText",
                    "tertiaryText", "accent", "onAccent", "focusRing", "destructive", "warning", "success", "shadow"]
                delegate: Column {
                    id: swatch
                    required property string modelData
                    spacing: 2
                    Rectangle {
                        width: 56
                        height: 28
                        radius: 6
                        color: Theme[swatch.modelData]
                        border.color: Theme.separator
                    }
                    Label {
                        width: 56
                        text: swatch.modelData
                        font: Theme.caption2
                        color: Theme.secondaryText
                        elide: Text.ElideRight
                    }
                }
            }
        }

        SectionTitle { text: "QMPressableButtonStyle (rest, hovered, pressed, keyboard focus, disabled) and PrimaryCapsuleBackground" }
        RowLayout {
            spacing: 24
            QMPressableButtonStyle {
                cornerRadius: 10
                text: "At rest"
                contentItem: ButtonLabel { text: "At rest" }
            }
            QMPressableButtonStyle {
                id: hoveredButton
                cornerRadius: 10
                text: "Hovered"
                contentItem: ButtonLabel { text: "Hovered" }
            }
            QMPressableButtonStyle {
                cornerRadius: 10
                text: "Pressed"
                down: true
                contentItem: ButtonLabel { text: "Pressed" }
            }
            QMPressableButtonStyle {
                id: focusedButton
                cornerRadius: 10
                text: "Focused"
                contentItem: ButtonLabel { text: "Focused" }
            }
            QMPressableButtonStyle {
                cornerRadius: 10
                text: "Disabled"
                enabled: false
                contentItem: ButtonLabel {
                    text: "Disabled"
                    dimmed: true
                }
            }
            QMPressableButtonStyle {
                cornerRadius: 24
                text: "Continue"
                contentItem: PrimaryCapsuleBackground {
                    contentItem: Label {
                        text: "Continue"
                        font: Theme.weighted(Theme.body, Font.DemiBold)
                        leftPadding: 40
                        rightPadding: 40
                        topPadding: 12
                        bottomPadding: 12
                    }
                }
            }
        }

        SectionTitle { text: "QMRowButtonStyle (rest, hovered, pressed, keyboard focus)" }
        Rectangle {
            Layout.preferredWidth: 420
            Layout.preferredHeight: rows.implicitHeight + 12
            radius: 12
            color: Theme.controlBackground
            border.color: Theme.separator
            ColumnLayout {
                id: rows
                anchors.fill: parent
                anchors.margins: 6
                spacing: 2
                QMRowButtonStyle {
                    Layout.fillWidth: true
                    cornerRadius: 6
                    text: "Summarize for email"
                    contentItem: RowLabel { text: "Summarize for email" }
                }
                QMRowButtonStyle {
                    id: hoveredRow
                    Layout.fillWidth: true
                    cornerRadius: 6
                    text: "Hovered row"
                    contentItem: RowLabel { text: "Hovered row" }
                }
                QMRowButtonStyle {
                    Layout.fillWidth: true
                    cornerRadius: 6
                    text: "Pressed row"
                    down: true
                    contentItem: RowLabel { text: "Pressed row" }
                }
                QMRowButtonStyle {
                    id: focusedRow
                    Layout.fillWidth: true
                    cornerRadius: 6
                    text: "Focused row"
                    contentItem: RowLabel { text: "Focused row" }
                }
            }
        }

        SectionTitle { text: "QMAmbientMesh (intensity 1 and 0.13, still under reduce motion)" }
        RowLayout {
            spacing: 16
            Rectangle {
                width: 420
                height: 180
                color: Theme.windowBackground
                border.color: Theme.separator
                QMAmbientMesh {
                    anchors.fill: parent
                    intensity: 1
                }
            }
            Rectangle {
                width: 420
                height: 180
                color: Theme.windowBackground
                border.color: Theme.separator
                QMAmbientMesh {
                    anchors.fill: parent
                    intensity: 0.13
                }
                Label {
                    anchors.centerIn: parent
                    text: "Welcome to Quillmere"
                    font: Theme.weighted(Theme.title, Font.Bold)
                    color: Theme.primaryText
                }
            }
        }

        SectionTitle { text: "Symbols (" + gallery.symbolNames.length + ")" }
        Flow {
            Layout.fillWidth: true
            spacing: 4
            Repeater {
                model: gallery.symbolNames
                delegate: Column {
                    id: cell
                    required property string modelData
                    width: 104
                    spacing: 2
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        symbol: cell.modelData
                        size: 22
                        color: Theme.primaryText
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData
                        font: Theme.caption2
                        color: Theme.secondaryText
                        elide: Text.ElideMiddle
                    }
                }
            }
        }
    }

    // Called once the window is active (keyboard focus shows only there) and laid out; returns where
    // the pointer goes.
    function arrange(arrangement) {
        showing = arrangement
        const focused = arrangement === "buttons" ? focusedButton : focusedRow
        focused.forceActiveFocus(Qt.TabFocusReason)
        return (arrangement === "buttons" ? hoveredButton : hoveredRow).mapToItem(gallery, 10, 10)
    }
}
