import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home

// The added-to-cart card of the message bar: at the end of the top line in
// the reading direction, the message, "remove" (when offered) and "Go To Cart".
Item {
    id: toast
    objectName: "addToCartToast"
    readonly property real w: AppShell.width
    property int itemId: 0
    property int itemType: 0
    property string name: ""
    property var noteIndex: undefined
    property bool fromCourse: false
    property bool isService: false
    property bool showRemove: true
    readonly property bool english: AppShell.language === "en"
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property string message: english
        ? (name === "" ? "Item has been added to cart" : name + " Item has been added to cart")
        : "تمت إضافة " + name + " إلى السلة"

    implicitWidth: w
    height: card.height + 6

    Rectangle {
        // The soft shadow.
        x: card.x
        y: card.y + 3
        width: card.width
        height: card.height
        radius: card.radius
        color: Theme.cardShadow
    }
    Rectangle {
        id: card
        objectName: "toastCard"
        anchors.right: parent.right
        width: toast.w * 2 / 5
        height: column.implicitHeight + 24
        radius: 8
        color: Theme.background
        border.color: Theme.cardBorder

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Label {
                objectName: "toastMessage"
                Layout.fillWidth: true
                text: toast.message
                color: Theme.text
                font.pixelSize: toast.w / 91
                font.weight: Font.Bold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                Tappable {
                    objectName: "toastRemove"
                    visible: toast.showRemove
                    text: Translation.t("remove")
                    Accessible.name: text
                    contentItem: Label {
                        text: Translation.t("remove")
                        color: Theme.failure
                        font.pixelSize: toast.w / 100
                    }
                    onClicked: {
                        const options = { fromCourse: toast.fromCourse, isService: toast.isService }
                        if (toast.noteIndex !== undefined && toast.noteIndex !== null)
                            options.noteIndex = toast.noteIndex
                        toast.home?.removeCartItem(toast.itemId, toast.itemType, options)
                    }
                }
                Item { visible: !toast.showRemove; implicitWidth: 3 }
                Item { Layout.fillWidth: true }
                AppButton {
                    objectName: "toastGoToCart"
                    Layout.preferredWidth: toast.english ? toast.w / 11.1 : toast.w / 9.1
                    Layout.preferredHeight: toast.w / 38.6
                    label: Translation.t("Go To Cart")
                    labelSize: toast.w / 120
                    iconSource: "qrc:/assets/images/arrow_cart.svg"
                    iconMirrorInRtl: true
                    backgroundColor: Theme.brand
                    onClicked: {
                        AppOverlay.closeAllBars()
                        if (toast.fromCourse)
                            Router.offNamed(RouteNames.cart)
                        else
                            Router.toNamed(RouteNames.cart)
                    }
                }
            }
        }
    }
}
