import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The other-university alert: clear the cart and add the refused item again.
Rectangle {
    id: sheet
    objectName: "otherUniversityAlert"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property int dialogId: 0
    property int itemId: 0
    property string itemName: ""
    property int itemType: 0
    property var options: ({})
    readonly property HomeController home: Registry.find("HomeController") as HomeController

    width: Math.max(360, w / 3.1)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Label {
            width: parent.width
            text: Translation.t("Alert")
            color: Theme.brand
            font.pixelSize: 20
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            width: parent.width
            text: Translation.t("items form another university have been added to the cart, do you want to clear old cart items?")
            color: Theme.textDark
            font.pixelSize: 15
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            AppButton {
                objectName: "clearCartThenAdd"
                width: 180
                height: 42
                label: Translation.t("Clear Cart Then Add")
                labelSize: 14
                onClicked: sheet.home?.confirmOtherUniversity(sheet.itemId, sheet.itemType, sheet.itemName, sheet.options)
            }
            AppButton {
                objectName: "cancelAlert"
                width: 120
                height: 42
                label: Translation.t("Cancel")
                labelSize: 14
                backgroundColor: Theme.softButton
                labelColor: Theme.text
                onClicked: AppOverlay.close(sheet.dialogId)
            }
        }
    }
}
