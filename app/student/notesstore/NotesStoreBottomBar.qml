import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.NotesStore

// Under the store's list: the free-shipping threshold and the progress toward
// it (beside the threshold on a large screen, under it on a small one), the
// total and "Add To Cart", which submits the store cart. No room at all while
// the catalogue loads. A threshold or total that is missing or no number
// shows an empty orange bar.
Rectangle {
    id: bar
    readonly property NotesStoreController store: Registry.find("NotesStoreController") as NotesStoreController
    readonly property real w: AppShell.width
    readonly property real pad: w / 80
    readonly property bool large: Constans.isLargeScreen
    readonly property real fraction: store ? store.freeShippingShare : 0
    readonly property bool reached: fraction >= 1
    // The last catalogue reply; its threshold as the server wrote it.
    readonly property var model: store ? store.notesStoreModel : ({})
    readonly property var threshold: model.free_shipping_amount
    // Amounts stay left to right beside the currency in both languages.
    function amount(text) { return "\u2066" + text + Translation.t("KD") + "\u2069" }
    objectName: "notesStoreBottomBar"
    visible: store !== null && !store.isLoading
    implicitHeight: visible ? column.implicitHeight + 2 * pad : 0
    color: Theme.background

    Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }

    Column {
        id: column
        x: bar.pad
        y: bar.pad
        width: bar.width - 2 * bar.pad
        spacing: bar.w / 120

        GridLayout {
            width: parent.width
            columns: bar.large ? 3 : 2
            columnSpacing: bar.w / 160
            rowSpacing: bar.w / 160
            Label {
                objectName: "freeShippingText"
                text: Translation.t("Free shipping for orders")
                font.pixelSize: Math.max(12, bar.w / 100)
                color: Theme.textDark
            }
            Label {
                objectName: "freeShippingThreshold"
                Layout.fillWidth: !bar.large
                horizontalAlignment: Text.AlignLeft
                text: bar.threshold === undefined || bar.threshold === null ? "" : bar.amount(String(bar.threshold))
                font.pixelSize: Math.max(12, bar.w / 100)
                font.weight: Font.Bold
                color: bar.reached ? Theme.freeShippingReached : Theme.freeShippingBelow
            }
            // buildProgressBar
            Item {
                id: progress
                objectName: "freeShippingProgress"
                Layout.columnSpan: bar.large ? 1 : 2
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(6, bar.w / 140)
                // Moves 1000 ms from 0 at first, then from the last share.
                property real shown: 0
                Behavior on shown { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }
                Component.onCompleted: shown = Qt.binding(() => bar.fraction)
                // The fill's side is the language's, not the page's mirroring.
                LayoutMirroring.enabled: false
                Accessible.role: Accessible.ProgressBar
                Accessible.name: Translation.t("Free shipping for orders")
                Rectangle {
                    objectName: "freeShippingTrack"
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.freeShippingTrack
                }
                Rectangle {
                    objectName: "freeShippingFill"
                    height: parent.height
                    width: parent.width * Math.max(0, Math.min(1, progress.shown))
                    x: AppShell.rightToLeft ? parent.width - width : 0
                    radius: height / 2
                    color: bar.reached ? Theme.freeShippingReached : Theme.freeShippingBelow
                }
            }
        }

        RowLayout {
            width: parent.width
            Column {
                Layout.fillWidth: true
                Label {
                    objectName: "totalPriceLabel"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: Translation.t("Total Price")
                    font.pixelSize: Math.max(11, bar.w / 110)
                    color: Theme.muted
                }
                Label {
                    objectName: "totalPrice"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: bar.amount(bar.store ? bar.store.totalForNotes : "")
                    font.pixelSize: Math.max(14, bar.w / 80)
                    font.weight: Font.Bold
                    color: Theme.textDark
                }
            }
            AppButton {
                objectName: "submitNotes"
                Layout.preferredWidth: bar.large ? bar.w / 7 : bar.w / 3
                Layout.preferredHeight: bar.large ? bar.w / 32 : bar.w / 12
                label: Translation.t("Add To Cart")
                labelSize: bar.large ? bar.w / 95 : bar.w / 30
                onPressedAction: if (bar.store) bar.store.submit()
            }
        }
    }
}
