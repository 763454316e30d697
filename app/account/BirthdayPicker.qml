pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// A modal wheel date picker: year, month and day from 1 January of (this year − 100)
// to 1 January of (this year − 10), opening at the latest date. Every wheel
// change is taken as the birthday; cancelling keeps the last one.
Dialog {
    id: picker
    objectName: "birthdayPicker"
    property ProfileController profile: null
    // From the injectable clock, so a test fixes the range.
    property date today: profile ? profile.today() : new Date()
    readonly property int lastYear: today.getFullYear() - 10
    readonly property int firstYear: today.getFullYear() - 100
    readonly property bool arabic: AppShell.language === "ar"
    readonly property var monthLocale: Qt.locale(arabic ? "ar" : "en")
    property bool ready: false

    modal: true
    anchors.centerIn: parent
    font.family: AppShell.fontFamily
    title: Translation.t("Date of Birth")
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        padding: 12
        Button {
            id: pickerOk
            Accessible.onPressAction: Press.click(pickerOk)
            Keys.onPressed: (event) => Press.key(pickerOk, event)
            objectName: "pickerOk"
            text: Translation.t("OK")
            onClicked: picker.accept()
        }
        Button {
            id: pickerCancel
            Accessible.onPressAction: Press.click(pickerCancel)
            Keys.onPressed: (event) => Press.key(pickerCancel, event)
            objectName: "pickerCancel"
            text: Translation.t("Cancel")
            onClicked: picker.reject()
        }
    }

    readonly property int year: lastYear - years.currentIndex
    readonly property int monthCount: year === lastYear ? 1 : 12
    readonly property int month: Math.min(months.currentIndex, monthCount - 1)
    readonly property int dayCount: year === lastYear ? 1 : new Date(year, month + 1, 0).getDate()
    readonly property int day: Math.min(days.currentIndex, dayCount - 1) + 1

    // Read from the wheels themselves: a wheel's change handler runs before the bindings above follow it.
    function shown() {
        const y = lastYear - years.currentIndex
        const m = y === lastYear ? 0 : Math.min(months.currentIndex, 11)
        const count = y === lastYear ? 1 : new Date(y, m + 1, 0).getDate()
        return new Date(y, m, Math.min(days.currentIndex, count - 1) + 1)
    }
    function changed() { if (ready && profile) profile.updateBirthDay(shown()) }

    onAboutToShow: {
        ready = false
        years.currentIndex = 0
        months.currentIndex = 0
        days.currentIndex = 0
        ready = true
    }
    onAccepted: if (profile) profile.updateBirthDay(shown())

    Row {
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        spacing: 12
        Tumbler {
            id: years
            objectName: "yearWheel"
            width: 110
            model: picker.lastYear - picker.firstYear + 1
            visibleItemCount: 5
            wrap: false
            Accessible.name: Translation.t("Date of Birth")
            delegate: Label {
                required property int index
                text: picker.lastYear - index
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
            }
            onCurrentIndexChanged: picker.changed()
        }
        Tumbler {
            id: months
            objectName: "monthWheel"
            width: 150
            model: picker.monthCount
            visibleItemCount: 5
            wrap: false
            Accessible.name: Translation.t("Date of Birth")
            delegate: Label {
                required property int index
                text: picker.monthLocale.standaloneMonthName(index, Locale.LongFormat)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
            }
            onCurrentIndexChanged: picker.changed()
        }
        Tumbler {
            id: days
            objectName: "dayWheel"
            width: 80
            model: picker.dayCount
            visibleItemCount: 5
            wrap: false
            Accessible.name: Translation.t("Day")
            delegate: Label {
                required property int index
                text: index + 1
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
            }
            onCurrentIndexChanged: picker.changed()
        }
    }
}
