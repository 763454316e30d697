pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The first-start choice of the three levels: section, university, subject.
Rectangle {
    id: page
    objectName: "initialSettingsPage"
    color: Theme.background
    readonly property real w: width > 0 ? width : 1280
    readonly property var args: Router.arguments
    readonly property AppController app: Registry.find("AppController") as AppController

    InitialSettingsState {
        id: levels
        objectName: "initialSettingsState"
        fromLogin: page.args.fromLogin === true
        fromProfile: page.args.fromProfile === true
    }
    Component.onCompleted: levels.begin(Number(page.args.value) || 0)

    // Top bar: back on steps 1 and 2, the language control at the end side.
    Item {
        id: bar
        width: parent.width
        height: page.w / 25
        IconButton {
            objectName: "backButton"
            visible: levels.currentStep > 0
            text: Translation.t("Back")
            anchors.left: parent.left
            anchors.leftMargin: page.w / 64
            anchors.verticalCenter: parent.verticalCenter
            width: page.w / 40
            height: width
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            onClicked: levels.back()
        }
        LanguageButton {
            anchors.right: parent.right
            anchors.rightMargin: page.w / 64
            anchors.verticalCenter: parent.verticalCenter
            languages: page.app ? page.app.languageNames : []
            selectedIndex: page.app ? page.app.languageIndex : 0
            onChanged: (name) => levels.chooseLanguage(name)
        }
    }

    Flickable {
        objectName: "levelsBody"
        anchors.top: bar.bottom
        anchors.bottom: loginBar.top
        width: parent.width
        contentHeight: body.height
        clip: true
        visible: !levels.loading
        Column {
            id: body
            width: parent.width
            spacing: page.w / 60
            topPadding: page.w / 80
            bottomPadding: page.w / 40
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/assets/images/pexa_logo.svg"
                width: page.w / 6
                height: width / 2
                sourceSize.width: width
                fillMode: Image.PreserveAspectFit
            }
            Label {
                objectName: "welcomeTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Translation.t("Welcome To PEXA")
                font.pixelSize: page.w / 45
                font.weight: Font.Bold
            }
            Row {
                objectName: "stepIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: page.w / 200
                Repeater {
                    model: 3
                    delegate: Rectangle {
                        required property int index
                        anchors.verticalCenter: parent.verticalCenter
                        width: index === levels.currentStep ? page.w / 40 : page.w / 160
                        height: page.w / 160
                        radius: height / 2
                        color: index === levels.currentStep ? Theme.brand : Theme.icon
                    }
                }
            }
            Flow {
                id: cards
                objectName: "levelCards"
                readonly property real cardWidth: page.w / 8
                readonly property int perRow: Math.max(1, Math.floor((page.width * 0.8 + spacing) / (cardWidth + spacing)))
                readonly property int inRow: Math.min(perRow, Math.max(1, levels.items.length))
                width: inRow * cardWidth + (inRow - 1) * spacing
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: page.w / 80
                Repeater {
                    model: levels.items
                    delegate: SelectUnv {
                        required property var modelData
                        required property int index
                        objectName: "levelCard" + index
                        label: modelData.label
                        picture: modelData.picture
                        onClicked: levels.pick(index)
                    }
                }
            }
        }
    }

    Item {
        id: loginBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: levels.showLogin ? page.w / 16 : 0
        AppButton {
            objectName: "loginRegisterButton"
            visible: levels.showLogin
            anchors.centerIn: parent
            width: page.w / 5
            height: page.w / 32
            implicitWidth: width
            text: Translation.t("Login/Register")
            labelSize: page.w / 80
            onClicked: Router.toNamed(RouteNames.login)
        }
    }
}
