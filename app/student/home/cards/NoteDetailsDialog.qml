import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// A package's pictures and description with its cart button; the button runs
// the package card's cart action, which closes this dialog.
Rectangle {
    id: dialog
    objectName: "noteDetailsDialog"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800
    property int dialogId: 0
    property var packageData: ({})
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property bool purchased: packageData.is_purchased === 1
    readonly property string description: Translation.name(packageData.description)
    readonly property var images: packageData.images || []

    width: w / 2
    height: Math.min(h * 0.85, column.implicitHeight + w / 32)
    radius: w / 64
    color: Theme.background

    Column {
        id: column
        x: dialog.w / 64
        y: dialog.w / 64
        width: dialog.width - 2 * x
        spacing: dialog.w / 100
        ScrollView {
            width: parent.width
            height: Math.min(contentHeight, dialog.h * 0.85 - buttons.height - dialog.w / 16)
            contentWidth: availableWidth
            clip: true
            Column {
                width: parent.width
                spacing: dialog.w / 120
                ImagesSlider {
                    visible: dialog.images.length > 0
                    width: parent.width
                    height: visible ? width / 2 : 0
                    images: dialog.images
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
                backgroundColor: Theme.brand
                onClicked: {
                    if (!dialog.purchased)
                        dialog.home?.packageCartTap(dialog.packageData, true)
                }
            }
            AppButton {
                objectName: "exploreMore"
                width: dialog.width / 2.6
                height: dialog.w / 32
                label: Translation.t("Explore More")
                backgroundColor: Theme.background
                labelColor: Theme.brand
                borderColor: Theme.brand
                onClicked: AppOverlay.close(dialog.dialogId)
            }
        }
    }
}
