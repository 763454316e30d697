pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// A modal date picker: year, month and day wheels over the days from one year
// back to one hundred years ahead (DateWheelsRange), or from `firstDay` to
// `lastDay` when both are given; hour and minute wheels with `withTime`. It
// opens at the moment given to openAt() or now; every change of the shown
// moment by a wheel is reported through moved() and momentMoved() (not the
// opening), "OK" answers the shown moment through picked() and
// momentPicked(), "Cancel" answers nothing. Month names and buttons are in
// English unless `language` is "ar".
Dialog {
    id: wheels
    objectName: "dateWheels"
    property string label: ""
    signal picked(int year, int month, int day)
    signal moved(int year, int month, int day)
    signal momentPicked(int year, int month, int day, int hour, int minute)
    signal momentMoved(int year, int month, int day, int hour, int minute)
    // {year, month, day} each, or nothing for the default span.
    property var firstDay: null
    property var lastDay: null
    property bool withTime: false
    property string language: "en"

    property var range: wheels.currentRange()
    property var wanted: ({})
    readonly property var first: range.first
    readonly property var last: range.last
    readonly property var english: Qt.locale(language === "ar" ? "ar" : "en")
    function currentRange() {
        return firstDay && lastDay ? DateWheelsRange.between(firstDay, lastDay) : DateWheelsRange.range()
    }
    // The component's own words: English, or the Arabic table's.
    function word(key) { return wheels.language === "ar" ? Translation.t(key) : key }

    modal: true
    anchors.centerIn: parent
    font.family: AppShell.fontFamily
    title: label

    function monthFirst(y) { return y === first.year ? first.month : 1 }
    function monthLast(y) { return y === last.year ? last.month : 12 }
    function dayFirst(y, m) { return y === first.year && m === first.month ? first.day : 1 }
    function dayLast(y, m) { return y === last.year && m === last.month ? last.day : DateWheelsRange.daysIn(y, m) }
    function clamp(v, lo, hi) { return Math.max(lo, Math.min(hi, v)) }
    // Months count from 1 here; a wheel between two models may ask for one outside the year.
    function monthName(m) { return m >= 1 && m <= 12 ? english.standaloneMonthName(m - 1, Locale.LongFormat) : "" }

    // Read from the wheels themselves: a wheel's change handler runs before bindings follow it.
    function shown() {
        const y = first.year + years.currentIndex
        const m = clamp(monthFirst(y) + months.currentIndex, monthFirst(y), monthLast(y))
        const d = clamp(dayFirst(y, m) + days.currentIndex, dayFirst(y, m), dayLast(y, m))
        return { year: y, month: m, day: d,
                 hour: withTime ? clamp(hours.currentIndex, 0, 23) : 0,
                 minute: withTime ? clamp(minutes.currentIndex, 0, 59) : 0 }
    }
    readonly property int year: first.year + years.currentIndex
    readonly property int month: clamp(monthFirst(year) + months.currentIndex, monthFirst(year), monthLast(year))

    // `at`: {year, month, day} (and hour, minute), or nothing for now.
    function openAt(at) {
        wanted = at || ({})
        open()
    }

    // The date last shown, so that a wheel settling on the same day reports nothing.
    property var reported: ({})
    function report() {
        if (!opened)
            return
        const d = shown()
        if (d.year === reported.year && d.month === reported.month && d.day === reported.day
                && d.hour === reported.hour && d.minute === reported.minute)
            return
        reported = d
        moved(d.year, d.month, d.day)
        momentMoved(d.year, d.month, d.day, d.hour, d.minute)
    }

    onAboutToShow: {
        range = currentRange()
        const at = DateWheelsRange.openingWithin(wanted, range)
        years.currentIndex = at.year - first.year
        months.currentIndex = at.month - monthFirst(at.year)
        days.currentIndex = at.day - dayFirst(at.year, at.month)
        hours.currentIndex = at.hour
        minutes.currentIndex = at.minute
        reported = shown()
        years.forceActiveFocus()
    }
    onAccepted: {
        const d = shown()
        picked(d.year, d.month, d.day)
        momentPicked(d.year, d.month, d.day, d.hour, d.minute)
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        padding: 12
        Button {
            id: okButton
            objectName: "wheelsOk"
            text: wheels.word("OK")
            Accessible.name: text
            Accessible.onPressAction: Press.click(okButton)
            Keys.onPressed: (event) => Press.key(okButton, event)
            onClicked: wheels.accept()
        }
        Button {
            id: cancelButton
            objectName: "wheelsCancel"
            text: wheels.word("Cancel")
            Accessible.name: text
            Accessible.onPressAction: Press.click(cancelButton)
            Keys.onPressed: (event) => Press.key(cancelButton, event)
            onClicked: wheels.reject()
        }
    }

    component Wheel: Tumbler {
        id: wheel
        property string name: ""
        property string shownText: ""
        visibleItemCount: 5
        wrap: false
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.SpinBox
        Accessible.name: name
        Accessible.description: shownText
        Keys.onUpPressed: currentIndex = Math.max(0, currentIndex - 1)
        Keys.onDownPressed: currentIndex = Math.min(count - 1, currentIndex + 1)
        onCurrentIndexChanged: wheels.report()
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: 8
            border.width: wheel.activeFocus ? 2 : 0
            border.color: Theme.brand
        }
    }

    // Left to right in both languages, like the dates they make.
    Row {
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        spacing: 12
        Wheel {
            id: years
            objectName: "yearWheel"
            width: 100
            name: wheels.word("Year")
            shownText: String(wheels.year)
            model: wheels.last.year - wheels.first.year + 1
            delegate: Label {
                required property int index
                text: wheels.first.year + index
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
            }
        }
        Wheel {
            id: months
            objectName: "monthWheel"
            width: 150
            name: wheels.word("Month")
            shownText: wheels.monthName(wheels.month)
            model: wheels.monthLast(wheels.year) - wheels.monthFirst(wheels.year) + 1
            delegate: Label {
                required property int index
                text: wheels.monthName(wheels.monthFirst(wheels.year) + index)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
            }
        }
        Wheel {
            id: days
            objectName: "dayWheel"
            width: 70
            name: wheels.word("Day")
            shownText: String(wheels.clamp(wheels.dayFirst(wheels.year, wheels.month) + currentIndex,
                                           wheels.dayFirst(wheels.year, wheels.month),
                                           wheels.dayLast(wheels.year, wheels.month)))
            model: wheels.dayLast(wheels.year, wheels.month) - wheels.dayFirst(wheels.year, wheels.month) + 1
            delegate: Label {
                required property int index
                text: wheels.dayFirst(wheels.year, wheels.month) + index
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
            }
        }
        Wheel {
            id: hours
            objectName: "hourWheel"
            visible: wheels.withTime
            width: visible ? 70 : 0
            name: wheels.word("Hour")
            shownText: String(currentIndex).padStart(2, "0")
            model: 24
            delegate: Label {
                required property int index
                text: String(index).padStart(2, "0")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
            }
        }
        Wheel {
            id: minutes
            objectName: "minuteWheel"
            visible: wheels.withTime
            width: visible ? 70 : 0
            name: wheels.word("Minute")
            shownText: String(currentIndex).padStart(2, "0")
            model: 60
            delegate: Label {
                required property int index
                text: String(index).padStart(2, "0")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
            }
        }
    }
}
