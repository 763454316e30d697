import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home

// The added-to-cart feedback: the item's name, "remove" and "Go To Cart".
Rectangle {
    id: toast
    objectName: "addToCartToast"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property int itemId: 0
    property int itemType: 0
    property string name: ""
    property var noteIndex: undefined
    property bool fromCourse: false
    property bool isService: false
    property bool showRemove: true
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property string message: Constans.getLanguage() === "ar"
        ? "تمت إضافة " + name + " إلى السلة"
        : (name === "" ? "Item has been added to cart" : name + " Item has been added to cart")

    width: Math.min(w * 0.6, 720)
    height: row.implicitHeight + 24
    radius: 12
    color: Theme.brand

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Label {
            objectName: "toastMessage"
            Layout.fillWidth: true
            text: toast.message
            color: Theme.textOnPrimary
            font.pixelSize: 15
            elide: Text.ElideRight
        }
        AppButton {
            objectName: "toastRemove"
            visible: toast.showRemove
            Layout.preferredWidth: 110
            Layout.preferredHeight: 36
            label: Translation.t("remove")
            labelSize: 14
            backgroundColor: Theme.background
            labelColor: Theme.brand
            onClicked: {
                const options = { fromCourse: toast.fromCourse, isService: toast.isService }
                if (toast.noteIndex !== undefined)
                    options.noteIndex = toast.noteIndex
                toast.home?.removeCartItem(toast.itemId, toast.itemType, options)
                AppOverlay.dismissBar()
            }
        }
        AppButton {
            objectName: "toastGoToCart"
            Layout.preferredWidth: 130
            Layout.preferredHeight: 36
            label: Translation.t("Go To Cart")
            labelSize: 14
            backgroundColor: Theme.primary
            onClicked: {
                AppOverlay.dismissBar()
                if (toast.fromCourse)
                    Router.offNamed(RouteNames.cart)
                else
                    Router.toNamed(RouteNames.cart)
            }
        }
    }
}
