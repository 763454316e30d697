import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// Over what a page still shows from before: why the latest load failed, and a retry.
Rectangle {
    id: strip
    readonly property real w: AppShell.width
    property string text: ""
    signal retry()
    implicitHeight: row.implicitHeight + 16
    color: Theme.background
    border.color: Theme.failure
    radius: 8

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 12
        Label {
            objectName: "failureText"
            Layout.fillWidth: true
            text: strip.text
            color: Theme.failure
            wrapMode: Text.Wrap
            font.pixelSize: Math.max(12, strip.w / 100)
        }
        AppButton {
            objectName: "failureRetry"
            Layout.preferredWidth: strip.w / 10
            Layout.preferredHeight: strip.w / 40
            label: Translation.t("Try again")
            labelSize: Math.max(12, strip.w / 110)
            onPressedAction: strip.retry()
        }
    }
}
