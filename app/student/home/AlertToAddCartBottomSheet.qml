import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The other-university alert: clear the cart and add the refused item again.
// `options` holds the add request's own flags, handed back unchanged.
Rectangle {
    id: sheet
    objectName: "otherUniversityAlert"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    property int dialogId: 0
    property int itemId: 0
    property string itemName: ""
    property int itemType: 0
    property var options: ({})
    // The notes store's own re-add: its opener hears the dialog's action "clearAndAddNotes".
    property bool clearAndAddNotes: false
    readonly property HomeController home: Registry.find("HomeController") as HomeController

    // Dismissed without the re-add: a sub-course's attendance choice goes too.
    property bool readding: false
    Component.onDestruction: if (!readding && itemType === 2) Constans.addonsSubCourseToAddCart = false

    function clearThenAdd() {
        readding = true
        if (clearAndAddNotes) {
            AppOverlay.act(dialogId, "clearAndAddNotes")
            return
        }
        const flags = Object.assign({ fromdet: true }, options)
        home?.confirmOtherUniversity(itemId, itemType, itemName, flags)
    }

    width: w / 1.53
    height: Math.min(column.implicitHeight + 48, h * 0.9)
    radius: 30
    color: Theme.background

    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 16
            topPadding: Constans.isLargeScreen ? 0 : sheet.w / 41.4
            Label {
                width: parent.width
                text: Translation.t("Alert")
                color: Theme.text
                font.pixelSize: sheet.w / 64
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                width: parent.width
                text: Translation.t("items form another university have been added to the cart, do you want to clear old cart items?")
                color: Theme.hint
                font.pixelSize: sheet.w / 85
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            DialogButton {
                objectName: "clearCartThenAdd"
                width: parent.width
                text: Translation.t("Clear Cart Then Add")
                tint: Theme.failure
                onClicked: sheet.clearThenAdd()
            }
            DialogButton {
                objectName: "cancelAlert"
                width: parent.width
                text: Translation.t("Cancel")
                tint: Theme.failure
                outlined: true
                onClicked: AppOverlay.close(sheet.dialogId)
            }
        }
    }
}
