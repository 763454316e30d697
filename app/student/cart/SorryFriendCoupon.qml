import QtQuick
import QtQuick.Controls
import Pexa

// The coupon of a friend was taken by another student a moment ago (shown untranslated).
Column {
    objectName: "sorryFriendCoupon"
    property int dialogId: 0
    readonly property real w: AppShell.width
    width: Math.max(300, w / 3.24 - 40)
    spacing: 10
    bottomPadding: 10
    Label {
        width: parent.width
        text: "Sorry"
        font.pixelSize: 20
        font.weight: Font.Bold
        color: Theme.textDark
        horizontalAlignment: Text.AlignHCenter
    }
    Label {
        width: parent.width
        text: "Just now your coupon had been used by another user"
        font.pixelSize: 15
        color: Theme.hint
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
}
