import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Search

// The search text of the shared controller: each change from the third
// character searches, the enter key searches a non-empty text.
TextField {
    id: field
    property SearchController controller: null
    // The pages search on every change; the home's row only on its own actions.
    property bool live: true
    // On the teacher's pages: the teacher's search.
    property bool teacher: false
    signal submittedText(string text)
    readonly property real w: AppShell.width
    objectName: "searchField"
    placeholderText: Translation.t("Search ...")
    Accessible.name: placeholderText
    inputMethodHints: Qt.ImhNoPredictiveText
    EnterKey.type: Qt.EnterKeySearch
    selectByMouse: true
    font.pixelSize: w / 100
    leftPadding: w / 100
    rightPadding: w / 100
    // Mirrored onto the reading side with the page.
    horizontalAlignment: TextInput.AlignLeft
    cursorDelegate: Rectangle { width: 2; color: Theme.primary }
    background: Rectangle {
        radius: 10
        color: Theme.background
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.brand : Theme.cardBorder
    }
    text: controller ? controller.text : ""
    onTextEdited: {
        if (!controller)
            return
        if (live && teacher)
            controller.teacherTextEdited(text)
        else if (live)
            controller.textEdited(text)
        else
            controller.text = text
    }
    onAccepted: {
        if (controller && live && teacher)
            controller.teacherSubmitted(text)
        else if (controller && live)
            controller.submitted(text)
        submittedText(text)
    }
}
