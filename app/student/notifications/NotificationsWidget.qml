import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Notifications

// One notification: date, message (two lines), sender and an optional picture.
Item {
    id: row
    objectName: "notificationRow"
    property string date: ""
    property string message: ""
    property string from: ""
    property string image: ""
    property NoificationController controller: null
    signal openSheet(string text)
    // The server's text as one plain line: its tags are neither drawn nor followed.
    readonly property string plainMessage: RichText.plain(row.message)

    implicitHeight: content.implicitHeight + 24

    // The tap target, under the texts; the picture stays out of a deferred content item.
    ItemDelegate {
        id: notificationTap
        Accessible.onPressAction: Press.click(notificationTap)
        Keys.onPressed: (event) => Press.key(notificationTap, event)
        // Reached by Tab; a click leaves the focus where it is.
        focusPolicy: Qt.TabFocus
        objectName: "notificationTap"
        anchors.fill: parent
        text: row.plainMessage
        Accessible.name: row.plainMessage
        onClicked: {
            if (row.controller?.opensSheet(row.message))
                row.openSheet(row.message)
        }
        contentItem: Item {}
        background: Rectangle {
            radius: 12
            color: Theme.background
            border.color: Theme.cardBorder
            border.width: 1
        }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Column {
            Layout.fillWidth: true
            spacing: 6
            Label {
                objectName: "notificationDate"
                width: parent.width
                text: row.controller ? row.controller.dateLine(row.date, AppShell.language) : row.date
                LayoutMirroring.enabled: false
                horizontalAlignment: Text.AlignLeft
                font.family: AppShell.latinFontFamily
                font.pixelSize: 13
                color: Theme.muted
            }
            Label {
                objectName: "notificationMessage"
                width: parent.width
                text: row.plainMessage
                textFormat: Text.PlainText
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font.family: AppShell.fontFor(row.plainMessage)
                font.pixelSize: 15
                color: Theme.text
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                objectName: "notificationSender"
                text: row.from
                textFormat: Text.PlainText
                font.family: AppShell.fontFor(row.from)
                font.pixelSize: 13
                color: Theme.muted
            }
        }
        AppImage {
            objectName: "notificationPicture"
            visible: row.image !== ""
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            source: row.image
            radius: 10
        }
    }
}
