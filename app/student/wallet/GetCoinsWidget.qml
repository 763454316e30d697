import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// One coin task: its title, the reward line with the status at its end; a tap claims,
// shares or opens what the task says.
Tappable {
    id: row
    property string type: ""
    property WalletController wallet: null
    readonly property var task: WalletRules.coinTask(type, wallet ? wallet.walletCoins : ({}))

    text: task.title
    Accessible.name: task.title
    width: parent ? parent.width : 600
    padding: 16
    height: implicitContentHeight + 32
    background: Rectangle {
        radius: 12
        color: row.down ? Theme.softButton : Theme.background
        border.color: Theme.cardBorder
    }
    contentItem: Item {
        implicitHeight: childrenRect.height
        Column {
            width: parent.width
            spacing: 8
            Label {
                objectName: "taskTitle"
                width: parent.width
                text: row.task.title
                font.pixelSize: 16
                font.bold: true
                color: Theme.textDark
                wrapMode: Text.WordWrap
            }
            Item {
                width: parent.width
                height: childrenRect.height
                Label {
                    objectName: "taskReward"
                    anchors.left: parent.left
                    text: row.task.reward
                    color: Theme.primary
                    font.pixelSize: 14
                }
                Label {
                    objectName: "taskStatus"
                    anchors.right: parent.right
                    text: row.task.status
                    color: Theme.statusGreen
                    font.pixelSize: 14
                    font.bold: true
                }
            }
        }
    }
    onClicked: wallet?.tapTask(type)
}
