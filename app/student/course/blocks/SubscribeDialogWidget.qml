import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// The body of the subscribe notice: a visitor is asked to sign in, a student
// told to subscribe first. Shown in CustomDialog (CourseDialogs.showSubscribeDialog).
ColumnLayout {
    id: body
    objectName: "subscribeDialog"
    readonly property real w: AppShell.width
    property int dialogId: 0
    // The lecture and course the notice is about (kept for the callers).
    property int lectureId: 0
    property int courseId: 0
    readonly property bool visitor: Constans.token === ""

    width: w / 3.24 - w / 40
    spacing: w / 64

    Label {
        objectName: "subscribeText"
        Layout.fillWidth: true
        text: body.visitor ? Translation.t("youAreNotLoggedIn") : Translation.t("You must subscribe to watch this lecture")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.brand
        font.pixelSize: body.w / 80
        font.weight: Font.Bold
    }
    AppButton {
        objectName: "loginButton"
        visible: body.visitor
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: body.width * 0.8
        Layout.preferredHeight: body.w / 32
        label: Translation.t("loginToEnjoy")
        labelSize: body.w / 91.4
        backgroundColor: Theme.brand
        onClicked: {
            AppOverlay.close(body.dialogId)
            Router.toNamed(RouteNames.login)
        }
    }
}
