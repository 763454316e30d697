import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// One entry of the balance history: the date in grey, then the message.
Rectangle {
    id: row
    property var entry: ({})
    width: parent ? parent.width : 600
    height: column.implicitHeight + 24
    radius: 12
    color: Theme.background
    border.color: Theme.cardBorder

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        spacing: 6
        Label {
            objectName: "historyDate"
            width: parent.width
            text: WalletRules.historyDate(row.entry.date || row.entry.created_at || "")
            color: Theme.muted
            font.pixelSize: 13
        }
        Label {
            objectName: "historyMessage"
            width: parent.width
            text: row.entry.message || ""
            wrapMode: Text.WordWrap
            color: Theme.textDark
            font.pixelSize: 15
        }
    }
}
