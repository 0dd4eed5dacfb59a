pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillmere.Style
import Quillmere.Panel

// The search-or-ask field: 1 to 5 lines, Return runs the highlighted result or asks the AI,
// Shift+Return breaks the line, Up and Down move the highlight through the results. Tells the
// view model whether it has focus and text, which the panel's keys depend on. The panel gives it the
// keyboard when it opens; only the user moving there (click, Tab) leaves the active tile.
Item {
    id: field

    required property PanelViewModel viewModel
    required property int resultCount
    readonly property alias text: area.text
    readonly property bool hasText: area.text.trim() !== ""
    readonly property bool fieldFocused: area.activeFocus
    // The highlighted result; min(selectedIndex, count - 1) is the one Return runs.
    property int selectedIndex: 0
    readonly property int effectiveIndex: Math.max(0, Math.min(selectedIndex, resultCount - 1))
    // It grows with its text up to this many lines, then scrolls.
    readonly property int maximumLines: 5

    signal activateRequested(int index)
    signal askRequested

    function clear() {
        area.clear();
    }
    function unfocus() {
        area.focus = false;
    }
    // The keyboard goes to the field, typing first; the active tile stays for Return.
    function takeKeyboard() {
        area.forceActiveFocus();
    }
    // Offers a text again (an instruction that failed), with the keyboard to change it.
    function offer(text) {
        area.text = text;
        area.cursorPosition = area.length;
        takeKeyboard();
    }

    implicitHeight: row.height + 2 * row.y
    height: implicitHeight

    onTextChanged: {
        selectedIndex = 0;
        // Not hasText: bindings that depend on the text may not have caught up yet.
        viewModel.hasSearchText = area.text.trim() !== "";
    }
    onFieldFocusedChanged: {
        const focused = fieldFocused;
        const reason = area.focusReason;
        const movedByUser = reason === Qt.MouseFocusReason || reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason;
        Qt.callLater(() => {
            field.viewModel.isCommandFieldFocused = focused;
            if (focused && movedByUser)
                field.viewModel.activeTile = null;
        });
    }
    onResultCountChanged: {
        if (resultCount > 0 && selectedIndex > resultCount - 1)
            selectedIndex = resultCount - 1;
    }

    // A capsule on the control background with a hairline, and the brand ring with its glow while
    // focused.
    PanelShadow {
        anchors.fill: parent
        radius: Math.min(height / 2, Theme.radius.field)
        spread: Theme.size.focusGlow
        color: Theme.brandColor
        strength: Theme.strength.focusHalo
        opacity: field.fieldFocused ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            PanelSpringAnimation {}
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: Math.min(height / 2, Theme.radius.field)
        color: Theme.controlBackground
        border.width: Theme.size.hairline
        border.color: Theme.separator
    }
    BrandGradientRectangle {
        anchors.fill: parent
        radius: Math.min(height / 2, Theme.radius.field)
        strokeWidth: Theme.size.brandRing
        opacity: field.fieldFocused ? Theme.strength.brandRing : 0
        Behavior on opacity {
            PanelSpringAnimation {}
        }
    }

    Row {
        id: row

        x: Theme.spacing.large
        y: Theme.spacing.medium
        width: parent.width - 2 * x
        spacing: Theme.spacing.medium

        SymbolIcon {
            id: sparkles
            y: (fontMetrics.height - height) / 2
            symbol: "sparkles"
            size: Theme.size.barSymbol
            weight: Font.Medium
            brandGradient: true
        }

        ScrollView {
            id: scroller

            width: row.width - sparkles.width - row.spacing
            height: Math.min(area.implicitHeight, fontMetrics.lineSpacing * field.maximumLines + area.topPadding + area.bottomPadding)
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            TextArea {
                id: area

                objectName: "searchArea"

                padding: 0
                wrapMode: TextEdit.Wrap
                font: Theme.body
                color: Theme.primaryText
                selectionColor: Theme.selectedContentBackground
                background: null
                Accessible.name: qsTranslate("Quillmere", "Search or ask AI")
                // Qt 6.4 offers a text area's placeholder, not its Accessible.description, as its
                // description: the hint goes there, unseen, and the visible placeholder is drawn below.
                placeholderText: qsTranslate("Quillmere", "Type to search the library, or press Return to ask the AI directly")
                placeholderTextColor: "transparent"

                Text {
                    visible: area.length === 0 && area.preeditText === ""
                    text: qsTranslate("Quillmere", "Search or ask AI")
                    font: Theme.body
                    color: Theme.secondaryText
                    Accessible.ignored: true
                }

                Keys.onPressed: event => {
                    const hasResults = field.hasText && field.resultCount > 0;
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        if (event.modifiers & Qt.ShiftModifier)
                            return;
                        event.accepted = true;
                        if (field.resultCount > 0 && field.hasText)
                            field.activateRequested(field.effectiveIndex);
                        else
                            field.askRequested();
                    } else if (event.key === Qt.Key_Down && hasResults) {
                        event.accepted = true;
                        field.selectedIndex = Math.min(field.effectiveIndex + 1, field.resultCount - 1);
                    } else if (event.key === Qt.Key_Up && hasResults) {
                        event.accepted = true;
                        field.selectedIndex = Math.max(field.effectiveIndex - 1, 0);
                    }
                }
            }
        }
    }

    FontMetrics {
        id: fontMetrics
        font: Theme.body
    }
}
