import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home
import Pexa.Student.Catalogue

// The chip at the end of a card's price line (CourseCardRules.Chip): "Subscribed",
// the price with "KD", "Free" or nothing.
Rectangle {
    id: chip
    readonly property real w: AppShell.width
    property int kind: CourseCardRules.Hidden
    // The shown price (a row's `shownPrice`).
    property string price: ""
    readonly property string text: kind === CourseCardRules.Subscribed ? Translation.t("Subscribed")
                                   : kind === CourseCardRules.Price ? price + " " + Translation.t("KD")
                                   : kind === CourseCardRules.Free ? Translation.t("Free") : ""
    readonly property bool subscribed: kind === CourseCardRules.Subscribed
    opacity: kind === CourseCardRules.Hidden ? 0 : 1
    implicitWidth: label.implicitWidth + w / 110
    implicitHeight: label.font.pixelSize + w / 160
    radius: 6
    color: subscribed ? Theme.chipSubscribedGround : Theme.chipPriceGround
    LayoutMirroring.enabled: false
    Label {
        id: label
        objectName: "chipText"
        anchors.centerIn: parent
        text: chip.text
        color: chip.subscribed ? Theme.subscribed : Theme.chipPrice
        font.pixelSize: chip.w / 110
        font.weight: Font.DemiBold
    }
}
