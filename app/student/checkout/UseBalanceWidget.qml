import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Checkout

// The balance or coins entry: a slider and an amount field in dinars, kept
// within the limits of UseBalanceState, which writes every chosen amount.
ColumnLayout {
    id: entry
    objectName: isBalance ? "balanceEntryWidget" : "coinsEntryWidget"
    property bool isBalance: true
    // The checkout page's list, for the scroll helps; none elsewhere.
    property Flickable list: null
    readonly property real w: AppShell.width
    readonly property alias entryState: rules
    spacing: 8

    UseBalanceState {
        id: rules
        isBalance: entry.isBalance
    }
    // Shown anew: the field starts from what the entry was left at.
    onVisibleChanged: if (visible) rules.reset()

    Label {
        objectName: "entryHeader"
        text: rules.header
        font.pixelSize: Math.max(13, entry.w / 100)
        font.weight: Font.Bold
        color: Theme.textDark
    }

    GridLayout {
        Layout.fillWidth: true
        columns: Constans.isLargeScreen ? 1 : 2
        columnSpacing: 12
        rowSpacing: 8

        Slider {
            id: slider
            objectName: "entrySlider"
            Layout.fillWidth: true
            Accessible.name: rules.label
            from: 0
            to: rules.sliderTo
            value: rules.position
            stepSize: rules.stepSize
            snapMode: stepSize > 0 ? Slider.SnapAlways : Slider.NoSnap
            enabled: rules.sliderTo > 0
            onPressedChanged: {
                if (pressed)
                    rules.sliderStarted(value)
                else
                    rules.sliderEnded(value)
            }
            onMoved: rules.sliderMoved(value)
            ToolTip {
                parent: slider.handle
                font.family: AppShell.fontFamily
                visible: slider.pressed
                text: rules.positionText
            }
        }

        RowLayout {
            Layout.fillWidth: !Constans.isLargeScreen
            spacing: 8
            Label {
                text: rules.label
                font.pixelSize: Math.max(12, entry.w / 110)
                color: Theme.hint
            }
            TextField {
                id: field
                objectName: "entryField"
                Layout.preferredWidth: Math.max(110, entry.w / 10)
                Accessible.name: rules.label
                text: rules.fieldText
                validator: RegularExpressionValidator { regularExpression: rules.filter }
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                // Dinars read left to right, the suffix at the end, in both layouts.
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                horizontalAlignment: TextInput.AlignLeft
                rightPadding: suffix.width + 16
                onEditingFinished: rules.onFieldSubmitted(text)
                Label {
                    id: suffix
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "KD"
                    color: Theme.hint
                }
                // Brings the field into view once the keyboard would cover it.
                TapHandler {
                    onTapped: {
                        field.forceActiveFocus()
                        help.start()
                    }
                }
            }
        }
    }

    ClockTimer {
        id: help
        interval: Constans.isLargeScreen ? 2000 : 500
        onTriggered: {
            if (!entry.list)
                return
            if (Constans.isLargeScreen) {
                field.focus = false
                entry.list.contentY = Math.min(200, Math.max(0, entry.list.contentHeight - entry.list.height))
            } else {
                toEnd.to = Math.max(0, entry.list.contentHeight - entry.list.height)
                toEnd.start()
            }
        }
    }
    NumberAnimation {
        id: toEnd
        target: entry.list
        property: "contentY"
        duration: 500
    }
}
