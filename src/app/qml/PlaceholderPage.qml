pragma ComponentBehavior: Bound
import QtQuick

// What the window will hold, until its pages are there.
Item {
    id: page

    required property color textColor
    required property color secondaryTextColor

    Column {
        anchors.centerIn: parent
        width: Math.min(page.width - 96, 460)
        spacing: 14

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            sourceSize: Qt.size(176, 176)
            source: "qrc:/icons/quillmere.svg"
            Accessible.ignored: true
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Quillmere"
            color: page.textColor
            font.pixelSize: 26
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Quillmere",
                              "Your prompt library, your own prompts, the settings and your account will appear in this window.")
            color: page.secondaryTextColor
            font.pixelSize: 15
            lineHeight: 1.2
        }
    }
}
