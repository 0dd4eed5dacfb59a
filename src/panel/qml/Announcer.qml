pragma ComponentBehavior: Bound

import QtQuick

// Speaks short messages ("Copied", "Result ready") through assistive technology: an alert whose
// name is the message.
Item {
    id: announcer

    property string message: ""

    function announce(text) {
        message = "";
        message = text;
    }

    width: 1
    height: 1
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
}
