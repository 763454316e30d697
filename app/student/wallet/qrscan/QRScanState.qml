import QtQuick
import QtQuick.Controls
import Pexa

// The message after a payment that began from a scanned code; "ok" goes home.
Item {
    id: page
    objectName: "qrScanStatePage"
    property var args: ({})
    property string message: args.message ?? ""
    Component.onCompleted: args = Router.pageArguments

    Rectangle { anchors.fill: parent; color: Theme.pageGround }
    CusAppbar {
        id: appbar
        title: Translation.t("QR Scan")
    }
    Label {
        anchors.centerIn: parent
        width: parent.width * 0.7
        text: page.message
        font.bold: true
        font.pixelSize: 18
        maximumLineCount: 3
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textDark
    }
    AppButton {
        objectName: "qrStateOk"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        width: 200
        height: 44
        label: Translation.t("OK")
        labelSize: 15
        onClicked: Router.offAllNamed(RouteNames.home)
    }
}
