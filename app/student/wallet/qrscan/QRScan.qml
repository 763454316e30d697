pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Wallet

// A scanned active class: its course, teacher, price and sessions, and a
// 20-second countdown that joins by itself unless Join or Rescan comes first.
// The record is the route's "activeClass" argument; without one nothing counts down.
Item {
    id: page
    objectName: "qrScanPage"
    readonly property real w: AppShell.width
    // The route's arguments as the page was built (a later push changes Router's).
    property var args: ({})
    readonly property var record: scan.record
    readonly property string courseName: scan.courseName

    QRScanCountdown { id: scan }
    Component.onCompleted: {
        page.args = Router.pageArguments
        scan.record = page.args.activeClass ?? {}
        scan.startTimeout()
    }
    Component.onDestruction: scan.close()

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: Translation.t("QR Scan")
        backtohome: true
    }

    Flickable {
        anchors.top: appbar.bottom
        anchors.bottom: bar.top
        anchors.left: parent.left
        anchors.right: parent.right
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: content
            x: page.w / 8
            y: 20
            width: page.width - 2 * x
            spacing: 14

            Label {
                objectName: "qrCourseName"
                Layout.fillWidth: true
                text: page.courseName
                font.bold: true
                font.pixelSize: 22
                font.family: AppShell.fontFor(page.courseName)
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: Theme.textDark
            }
            Label {
                Layout.fillWidth: true
                text: Translation.t(page.record.name ?? "")
                font.pixelSize: 16
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: Theme.hint
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                AppImage {
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    source: page.record.teacher_image ?? ""
                    radius: 22
                }
                Label {
                    Layout.fillWidth: true
                    text: page.record.teacher_name ?? ""
                    font.pixelSize: 15
                    color: Theme.textDark
                    elide: Text.ElideRight
                }
                AppIcon {
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                    asset: "assets/images/fa-solid_university.svg"
                    vector: true
                    tint: Theme.brand
                }
                Label {
                    text: page.record.second_category_name ?? ""
                    font.pixelSize: 15
                    color: Theme.textDark
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: price.implicitWidth + 48
                Layout.preferredHeight: 48
                radius: 10
                color: Theme.brand
                Label {
                    id: price
                    objectName: "qrPrice"
                    anchors.centerIn: parent
                    // read left to right: the figure before its unit in both languages
                    text: "\u200E" + scan.priceText
                    color: Theme.textOnPrimary
                    font.bold: true
                    font.pixelSize: 18
                }
            }
            Repeater {
                objectName: "sessionCards"
                model: scan.sessions
                delegate: SessionCard {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.title
                    room: modelData.room
                    dateLine: modelData.date
                    timeLine: modelData.time
                }
            }
        }
    }

    Rectangle {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        height: barColumn.implicitHeight + 24
        color: Theme.background
        Column {
            id: barColumn
            anchors.centerIn: parent
            spacing: 8
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                AppButton {
                    objectName: "qrRescan"
                    width: 180
                    height: 44
                    label: Translation.t("Rescan")
                    labelSize: 15
                    backgroundColor: Theme.background
                    borderColor: Theme.brand
                    labelColor: Theme.brand
                    onClicked: scan.rescan()
                }
                AppButton {
                    objectName: "qrJoin"
                    width: 180
                    height: 44
                    label: Translation.t("Join")
                    labelSize: 15
                    onClicked: scan.join()
                }
            }
            Label {
                objectName: "qrCountdown"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Translation.t("Automatic join after") + scan.figure
                color: Theme.hint
                font.pixelSize: 14
            }
        }
    }
}
