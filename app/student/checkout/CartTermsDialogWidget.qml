pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Checkout

// The terms and conditions before paying; Agree closes the dialog and sends
// the request of the checkout it came from (TermsDispatch).
Item {
    id: terms
    objectName: "cartTermsDialog"
    property int dialogId: 0
    property int courseId: 0
    property int orderId: 0
    property string type: ""
    property bool fromActive: false
    property bool fromLocked: false
    property bool fromUpgrade: false
    readonly property real w: AppShell.width
    readonly property alias dispatch: agreeing

    width: (Constans.isLargeScreen ? w / 3.24 : w) - 32
    height: (Constans.isLargeScreen ? w / 3 : w) - 40

    TermsDispatch {
        id: agreeing
        courseId: terms.courseId
        orderId: terms.orderId
        type: terms.type
        fromActive: terms.fromActive
        fromLocked: terms.fromLocked
        fromUpgrade: terms.fromUpgrade
        dialogId: terms.dialogId
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: Translation.t("TermsAndConditions")
            font.weight: Font.Bold
            font.pixelSize: Math.max(15, terms.w / 80)
            color: Theme.brand
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ScrollBar.vertical.interactive: true
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            contentWidth: availableWidth

            Column {
                width: scroller.availableWidth - 16
                Column {
                    id: placeholder
                    objectName: "termsPlaceholder"
                    visible: agreeing.loading
                    width: parent.width
                    spacing: 10
                    Repeater {
                        // Full, half, full, a third, full, two thirds; twice.
                        model: [1, 0.5, 1, 0.33, 1, 0.66, 1, 0.5, 1, 0.33, 1, 0.66]
                        delegate: AppLoading {
                            required property real modelData
                            width: placeholder.width * modelData
                            height: 12
                            radius: 6
                        }
                    }
                }
                Label {
                    objectName: "termsText"
                    visible: !agreeing.loading
                    width: parent.width
                    text: agreeing.termsText
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    color: Theme.hint
                    font.weight: Font.Normal
                    font.family: agreeing.fontFamily
                    font.pixelSize: Math.max(13, terms.w / 100)
                }
            }
        }

        AppButton {
            objectName: "agreeButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: terms.width * 0.6
            Layout.preferredHeight: Math.max(40, terms.w / 32)
            label: Translation.t("Agree")
            labelSize: Math.max(14, terms.w / 90)
            labelColor: Theme.textOnPrimary
            backgroundColor: agreeing.loading ? Theme.muted : Theme.brand
            onClicked: agreeing.agree()
        }
    }
}
