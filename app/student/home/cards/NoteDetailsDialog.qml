import QtQuick
import QtQuick.Controls
import Pexa

// A package's pictures and description with its cart button. The button only
// reports the action "addOrRemove": each opener runs its own cart callback,
// which closes the dialog when it wants to. A tap that no button, link or
// swipe takes closes it, on the card as around it. The package is read once.
Rectangle {
    id: dialog
    objectName: "noteDetailsDialog"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800
    property int dialogId: 0
    property var packageData: ({})
    readonly property bool purchased: packageData.is_purchased === 1
    readonly property string description: Translation.name(packageData.description)
    readonly property string name: Translation.name(packageData.name)
    readonly property var images: packageData.images || []

    width: w / 2
    height: Math.min(h * 0.85, column.implicitHeight + w / 32)
    radius: w / 64
    color: Theme.background

    function dismiss() { AppOverlay.close(dialog.dialogId) }

    MouseArea {
        objectName: "detailsFreeTap"
        anchors.fill: parent
        onClicked: dialog.dismiss()
    }

    Column {
        id: column
        x: dialog.w / 64
        y: dialog.w / 64
        width: dialog.width - 2 * x
        spacing: dialog.w / 100
        Label {
            objectName: "packageName"
            width: parent.width
            text: dialog.name
            wrapMode: Text.Wrap
            font.pixelSize: dialog.w / 70
            font.weight: Font.Bold
            font.family: AppShell.fontFor(dialog.name)
            color: Theme.textDark
        }
        ScrollView {
            width: parent.width
            height: Math.min(contentHeight, dialog.h * 0.85 - buttons.height - dialog.w / 16)
            contentWidth: availableWidth
            clip: true
            Item {
                width: parent.width
                implicitWidth: scrolled.implicitWidth
                implicitHeight: scrolled.implicitHeight
                // A tap on the scrolled part that no link takes.
                MouseArea {
                    anchors.fill: parent
                    onClicked: dialog.dismiss()
                }
                Column {
                    id: scrolled
                    width: parent.width
                    spacing: dialog.w / 120
                    ImagesSlider {
                        visible: dialog.images.length > 0
                        width: parent.width
                        height: visible ? width / 2 : 0
                        images: dialog.images
                        onTapped: dialog.dismiss()
                    }
                    Label {
                        objectName: "packageDescription"
                        width: parent.width
                        text: RichText.html(dialog.description)
                        textFormat: Text.RichText
                        wrapMode: Text.Wrap
                        font.pixelSize: dialog.w / 90
                        font.family: AppShell.fontFor(dialog.description)
                        onLinkActivated: (link) => RichText.open(link)
                        HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
                    }
                }
            }
        }
        Row {
            id: buttons
            spacing: dialog.w / 100
            anchors.horizontalCenter: parent.horizontalCenter
            AppButton {
                objectName: "detailsCart"
                width: dialog.width / 2.6
                height: dialog.w / 32
                opacity: dialog.purchased ? 0.4 : 1
                label: Translation.t(dialog.packageData.in_cart === 1 ? "removeFromCart" : "Add To Cart")
                labelSize: dialog.w / 90
                backgroundColor: Theme.brand
                onClicked: {
                    if (!dialog.purchased)
                        AppOverlay.act(dialog.dialogId, "addOrRemove")
                }
            }
            AppButton {
                objectName: "exploreMore"
                width: dialog.width / 2.6
                height: dialog.w / 32
                label: Translation.t("Explore More")
                labelSize: dialog.w / 90
                backgroundColor: Theme.background
                labelColor: Theme.brand
                borderColor: Theme.brand
                onClicked: dialog.dismiss()
            }
        }
    }
}
