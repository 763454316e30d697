import QtQuick
import QtQuick.Controls
import Pexa

// The teacher's start page until the teacher home is built: the route's
// placeholder with the logout, and the home's round chat button, which opens
// the inbox.
Item {
    id: start
    objectName: "teacherStart"
    readonly property real w: AppShell.width

    RoutePlaceholder {
        objectName: "teacherHomePlaceholder"
        anchors.fill: parent
        AppButton {
            objectName: "placeholderLogout"
            visible: Constans.token !== ""
            width: 220
            height: 44
            label: Translation.t("Logout")
            labelSize: 16
            focusPolicy: Qt.StrongFocus
            onClicked: AppOverlay.openDialog("WindowsDialog", { child: "qrc:/qt/qml/Pexa/Account/LogoutBottomSheet" })
        }
    }

    Tappable {
        id: chatButton
        objectName: "teacherChatButton"
        visible: Constans.token !== ""
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: start.w / 40
        width: start.w / 22
        height: width
        text: Translation.t("All Chats")
        background: Rectangle {
            radius: width / 2
            color: Theme.brand
            border.width: chatButton.visualFocus ? 3 : 0
            border.color: Theme.primary
        }
        AppIcon {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            asset: "assets/images/message.svg"
            vector: true
        }
        onClicked: Router.toNamed(RouteNames.allChats)
    }
}
