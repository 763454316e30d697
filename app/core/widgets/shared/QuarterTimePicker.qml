pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// A modal time picker on the quarter hours: wheels for the hour (1 to 12),
// the minute (00, 15, 30, 45) and the mark (AM, PM). openAt() shows a time of
// the day (a time between quarters at the quarter below); "OK" answers the
// shown time through picked() in 24-hour form, "Cancel" answers nothing.
Dialog {
    id: picker
    objectName: "quarterTimePicker"
    property string label: ""
    signal picked(int hour24, int minute)

    property int wantedHour: 0
    property int wantedMinute: 0
    readonly property var minutes: [0, 15, 30, 45]
    readonly property int hour24: (hours.currentIndex + 1) % 12 + (marks.currentIndex === 1 ? 12 : 0)
    readonly property int minute: minutes[Math.max(0, Math.min(3, mins.currentIndex))]

    modal: true
    anchors.centerIn: parent
    font.family: AppShell.fontFamily
    title: label

    function two(n) { return n < 10 ? "0" + n : String(n) }
    function markText(pm) { return Translation.t(pm ? "PM" : "AM") }

    function openAt(hour24, minute) {
        wantedHour = Math.max(0, Math.min(23, hour24))
        wantedMinute = Math.max(0, Math.min(59, minute))
        open()
    }

    onAboutToShow: {
        hours.currentIndex = (wantedHour + 11) % 12
        mins.currentIndex = Math.floor(wantedMinute / 15)
        marks.currentIndex = wantedHour >= 12 ? 1 : 0
        hours.forceActiveFocus()
    }
    onAccepted: picked(hour24, minute)

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        padding: 12
        Button {
            id: okButton
            objectName: "timeOk"
            text: Translation.t("OK")
            Accessible.name: text
            Accessible.onPressAction: Press.click(okButton)
            Keys.onPressed: (event) => Press.key(okButton, event)
            onClicked: picker.accept()
        }
        Button {
            id: cancelButton
            objectName: "timeCancel"
            text: Translation.t("Cancel")
            Accessible.name: text
            Accessible.onPressAction: Press.click(cancelButton)
            Keys.onPressed: (event) => Press.key(cancelButton, event)
            onClicked: picker.reject()
        }
    }

    component Wheel: Tumbler {
        id: wheel
        property string name: ""
        property string shownText: ""
        visibleItemCount: 5
        width: 80
        height: 200
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.SpinBox
        Accessible.name: name
        Accessible.description: shownText
        Keys.onUpPressed: currentIndex = Math.max(0, currentIndex - 1)
        Keys.onDownPressed: currentIndex = Math.min(count - 1, currentIndex + 1)
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: 8
            border.width: wheel.activeFocus ? 2 : 0
            border.color: Theme.brand
        }
    }
    component WheelText: Label {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 18
    }

    Item {
        implicitWidth: wheelsRow.width
        implicitHeight: 200

        // The shown time's row.
        Rectangle {
            width: wheelsRow.width
            height: 40
            y: (200 - height) / 2
            radius: 8
            color: Theme.brand
            opacity: 0.12
        }

        // Hour, minute, mark from left to right in both languages, as times are written.
        Row {
            id: wheelsRow
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            spacing: 12
            Wheel {
                id: hours
                objectName: "hourWheel"
                name: Translation.t("Hour")
                shownText: picker.two(currentIndex + 1)
                wrap: true
                model: 12
                delegate: WheelText {
                    required property int index
                    text: picker.two(index + 1)
                }
            }
            Wheel {
                id: mins
                objectName: "minuteWheel"
                name: Translation.t("Minute")
                shownText: picker.two(picker.minute)
                wrap: false
                model: picker.minutes.length
                delegate: WheelText {
                    required property int index
                    text: picker.two(picker.minutes[index])
                }
            }
            Wheel {
                id: marks
                objectName: "markWheel"
                name: Translation.t("AM") + " / " + Translation.t("PM")
                shownText: picker.markText(currentIndex === 1)
                wrap: false
                model: 2
                delegate: WheelText {
                    required property int index
                    text: picker.markText(index === 1)
                }
            }
        }
    }
}
