import QtQuick
import Pexa

// The teacher's home until its page is built: the route's placeholder, with
// the way out a signed-in teacher has from the first page, the logout.
RoutePlaceholder {
    objectName: "teacherHomePlaceholder"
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
