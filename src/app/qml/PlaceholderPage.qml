pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// What the window will hold, until its pages are there.
Item {
    id: page

    Column {
        anchors.centerIn: parent
        width: Math.min(page.width - 96, 460)
        spacing: 14

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            // Drawn at twice its size, sharp on a high-density screen.
            sourceSize.width: 176
            sourceSize.height: 176
            source: "qrc:/icons/quillmere.svg"
            Accessible.ignored: true
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Quillmere"
            color: Theme.primaryText
            font: Theme.weighted(Theme.largeTitle, Font.DemiBold)
            Accessible.role: Accessible.Heading
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Quillmere",
                              "Your prompt library, your own prompts, the settings and your account will appear in this window.")
            color: Theme.secondaryText
            font: Theme.title3
            lineHeight: 1.2
        }
    }
}
