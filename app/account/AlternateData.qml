pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// Step 2 of the profile wizard: an alternate number and a shipping address in Kuwait.
Rectangle {
    id: page
    objectName: "alternateDataPage"
    color: Theme.background
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property ProfileController profile: Registry.find("ProfileController") as ProfileController
    readonly property real formWidth: Math.min(width - 48, 720)
    readonly property var fieldCoins: drawer ? drawer.fieldCoins : ({})
    readonly property var cities: drawer ? drawer.cities : []
    property string phoneError: ""

    Timer {
        interval: 0
        running: true
        onTriggered: if (page.profile) page.profile.openAlternateDate()
    }

    TapHandler { onTapped: page.forceActiveFocus() }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Profile")
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 140
        clip: true

        Column {
            id: column
            y: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.formWidth
            spacing: 12

            ProfileHeader {
                width: parent.width
                drawer: page.drawer
            }
            CoinsLabel {
                objectName: "secondPhoneCoins"
                width: parent.width
                coins: page.fieldCoins.secondary_phone
            }
            AuthField {
                id: second
                objectName: "secondPhoneField"
                width: parent.width
                hint: Translation.t("Alternate Number")
                leftToRight: true
                inputHints: Qt.ImhDialableCharactersOnly
                error: page.phoneError
                text: page.profile ? page.profile.secondPhoneController : ""
                onEdited: (t) => page.profile.secondPhoneController = t
                leading: DialCodePicker {
                    height: 52
                    code: page.profile ? page.profile.secondPhoneCodeController : "+965"
                    onPicked: (code) => {
                        page.profile.secondPhoneCodeController = code
                        second.input.forceActiveFocus()
                    }
                }
            }
            Label {
                width: parent.width
                text: Translation.t("This number will be reserved for your account and no other user can sign up using this number")
                color: Theme.error
                font.pixelSize: 12
                wrapMode: Text.WordWrap
            }
            CoinsLabel {
                objectName: "addressCoins"
                width: parent.width
                coins: page.fieldCoins.address
            }
            AuthField {
                objectName: "countryField"
                width: parent.width
                hint: Translation.t("Kuwait")
                enabled: false
                text: page.profile ? page.profile.countryController : ""
            }
            Item {
                visible: page.cities.length > 0
                width: parent.width
                height: visible ? 52 : 0
                CustomDropdown {
                    objectName: "cityDropdown"
                    anchors.fill: parent
                    items: page.cities
                    itemLabel: function (city) { return city.en || city.ar || "" }
                    selectedItem: {
                        const chosen = page.profile ? page.profile.selectedCity : ({})
                        for (let i = 0; i < page.cities.length; ++i)
                            if (page.cities[i].id === chosen.id)
                                return page.cities[i]
                        return null
                    }
                    hint: Translation.t("City Area")
                    onChanged: (item) => page.profile.selectCity(item)
                }
            }
            Repeater {
                model: [
                    { key: "block", field: "streetController" },
                    { key: "avenue", field: "avenueController" },
                    { key: "building no", field: "buildingNumberController" }
                ]
                delegate: AuthField {
                    required property var modelData
                    objectName: modelData.field
                    width: column.width
                    hint: Translation.t(modelData.key)
                    text: page.profile ? page.profile[modelData.field] : ""
                    filled: text !== ""
                    onEdited: (t) => page.profile[modelData.field] = t
                }
            }
            Row {
                width: parent.width
                spacing: 12
                Repeater {
                    model: [{ key: "floor", field: "floorController" }, { key: "flat", field: "flatController" }]
                    delegate: AuthField {
                        required property var modelData
                        objectName: modelData.field
                        width: (column.width - 12) / 2
                        hint: Translation.t(modelData.key)
                        text: page.profile ? page.profile[modelData.field] : ""
                        filled: text !== ""
                        onEdited: (t) => page.profile[modelData.field] = t
                    }
                }
            }
            AuthField {
                objectName: "shippingPhoneField"
                width: parent.width
                hint: Translation.t("shipping phone")
                leftToRight: true
                inputHints: Qt.ImhDialableCharactersOnly
                text: page.profile ? page.profile.shippingPhoneController : ""
                onEdited: (t) => page.profile.shippingPhoneController = t
                leading: DialCodePicker {
                    height: 52
                    code: "+965"
                    enabled: false
                }
            }
        }
    }

    AppButton {
        objectName: "nextButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(page.width - 48, 420)
        height: 52
        label: Translation.t("Next")
        labelSize: 17
        backgroundColor: Theme.primary
        onClicked: page.phoneError = page.profile.submitAlternateData()
    }
}
