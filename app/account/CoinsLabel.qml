import QtQuick
import QtQuick.Controls
import Pexa

// "+5 coins" beside a field while filling it still earns coins.
Label {
    id: label
    property var coins: undefined
    property string suffix: ""
    readonly property bool earns: coins !== undefined && coins !== null && Number(coins) !== 0
    visible: earns
    horizontalAlignment: Text.AlignRight
    text: "+" + coins + Translation.t(" coins") + (suffix === "" ? "" : " " + Translation.t(suffix))
    color: Theme.coinsText
    font.pixelSize: 14
    font.bold: true
}
