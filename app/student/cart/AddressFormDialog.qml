pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Account
import Pexa.Student.Cart

// The shipping address of printed notes; every value lives in the cart controller.
Rectangle {
    id: form
    objectName: "addressFormDialog"
    property int dialogId: 0
    property bool edit: false
    property bool fromRequestDelivery: false
    property int orderId: 0
    property bool checked: false
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property var cities: drawer ? drawer.cities : []
    readonly property var address: cart ? cart.address : ({})
    readonly property var city: cart ? cart.city : ({})
    readonly property bool completeAddress: address.city_id !== undefined && address.building_number !== undefined
                                            && address.street !== undefined
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800

    width: Math.max(380, w / 3)
    height: Math.min(h * 0.9, content.implicitHeight + 48)
    radius: 16
    color: Theme.background

    // Marks the empty required fields; true when none is empty.
    function validate(): bool {
        checked = true
        return street.text !== "" && building.text !== "" && phone.text !== ""
    }
    Component.onCompleted: {
        if (cart)
            cart.addressFormKey = form
    }
    Component.onDestruction: {
        if (cart && cart.addressFormKey === form)
            cart.addressFormKey = null
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: content
            width: parent.width
            spacing: 10

            Label {
                objectName: "addressTitle"
                text: Translation.t("Add Address")
                font.pixelSize: 20
                font.weight: Font.Bold
                color: Theme.textDark
            }
            Label {
                Layout.fillWidth: true
                text: Translation.t("Enter the address you want the notes shipped to")
                wrapMode: Text.WordWrap
                color: Theme.hint
            }
            AddressField {
                objectName: "countryField"
                Layout.fillWidth: true
                readOnly: true
                placeholderText: Translation.t("Kuwait")
            }
            Label {
                visible: form.cities.length > 0 && !(form.city.id)
                text: Translation.t("City Area")
                color: Theme.hint
            }
            CustomDropdown {
                objectName: "cityBox"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                visible: form.cities.length > 0
                hint: Translation.t("City Area")
                valid: form.cart ? form.cart.isValidateCity : true
                items: form.cities
                itemLabel: function (city) { return city.en || city.ar || "" }
                selectedItem: {
                    const chosen = form.city
                    if (!chosen.id)
                        return null
                    for (let i = 0; i < form.cities.length; ++i)
                        if (form.cities[i].id === chosen.id)
                            return form.cities[i]
                    return null
                }
                onChanged: city => form.cart?.chooseCity(city)
            }
            AddressField {
                id: street
                objectName: "streetField"
                Layout.fillWidth: true
                required: true
                checked: form.checked
                placeholderText: Translation.t("block")
                text: form.cart ? form.cart.street : ""
                onTextEdited: form.cart.street = text
            }
            AddressField {
                objectName: "avenueField"
                Layout.fillWidth: true
                placeholderText: Translation.t("avenue")
                text: form.cart ? form.cart.avenue : ""
                onTextEdited: form.cart.avenue = text
            }
            AddressField {
                id: building
                objectName: "buildingField"
                Layout.fillWidth: true
                required: true
                checked: form.checked
                placeholderText: Translation.t("building no")
                text: form.cart ? form.cart.buildingNumber : ""
                onTextEdited: form.cart.buildingNumber = text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                AddressField {
                    objectName: "floorField"
                    Layout.fillWidth: true
                    placeholderText: Translation.t("floor")
                    text: form.cart ? form.cart.floor : ""
                    onTextEdited: form.cart.floor = text
                }
                AddressField {
                    objectName: "flatField"
                    Layout.fillWidth: true
                    placeholderText: Translation.t("flat")
                    text: form.cart ? form.cart.flat : ""
                    onTextEdited: form.cart.flat = text
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                Label {
                    text: "\u200E+965" // the code reads left to right in both languages
                    color: Theme.textDark
                    font.pixelSize: 15
                }
                AddressField {
                    id: phone
                    objectName: "phoneField"
                    Layout.fillWidth: true
                    required: true
                    checked: form.checked
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    placeholderText: Translation.t("enter phone number")
                    text: form.cart ? form.cart.shippingPhone : ""
                    onTextEdited: form.cart.shippingPhone = text
                }
            }
            ScrollView {
                Layout.fillWidth: true
                // four lines of the note, then it scrolls
                Layout.preferredHeight: noteArea.font.pixelSize * 1.5 * 4 + noteArea.topPadding + noteArea.bottomPadding
                TextArea {
                    id: noteArea
                    font.pixelSize: 15
                    objectName: "noteField"
                    placeholderText: Translation.t("enter your note")
                    Accessible.name: placeholderText
                    wrapMode: TextEdit.Wrap
                    text: form.cart ? form.cart.note : ""
                    onTextChanged: {
                        if (form.cart && form.cart.note !== text)
                            form.cart.note = text
                    }
                    background: Rectangle {
                        radius: 8
                        border.width: 1
                        border.color: Theme.fieldBorder
                    }
                }
            }
            CheckBox {
                id: defaultAddress
                Accessible.onPressAction: Press.click(defaultAddress)
                Keys.onPressed: (event) => Press.key(defaultAddress, event)
                objectName: "defaultAddress"
                visible: form.completeAddress
                text: Translation.t("set as default address")
                checked: form.cart ? form.cart.setDefaultAddress : false
                onClicked: form.cart?.setThisAddressAsDefault()
            }
            AppButton {
                objectName: "saveAddress"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                label: form.edit ? Translation.t("Edit") : Translation.t("Save")
                labelSize: 16
                onClicked: form.cart?.saveAddress(form.fromRequestDelivery, form.orderId)
            }
        }
    }
}
