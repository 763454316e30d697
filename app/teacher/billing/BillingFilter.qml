pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Billing

// "/BillingFilter": the statements of one kind within a range of dates and
// times, page by page, and the same spreadsheet export as the billing page.
FocusScope {
    id: page
    objectName: "billingFilterPage"
    readonly property real w: AppShell.width
    readonly property BillingFilterState pageState: filter
    readonly property BillingTeacherController controller: filter.controller
    readonly property bool isLoading: !controller || controller.isLoading
    property bool pickingFrom: true
    focus: true

    BillingFilterState { id: filter }

    Component.onCompleted: page.forceActiveFocus()
    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    function openPicker(from) {
        page.pickingFrom = from
        wheels.openAt(null)
    }
    function picked(year, month, day, hour, minute) {
        filter.pick(page.pickingFrom, new Date(year, month - 1, day, hour, minute, 0, 0))
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    CusAppbar {
        id: bar
        objectName: "billingFilterBar"
        title: Translation.t("Billing")
        fromHomeTeacher: true
    }

    RowLayout {
        id: controls
        objectName: "billingFilterRow"
        anchors.top: bar.bottom
        anchors.topMargin: page.w / 120
        x: page.w / 64
        width: parent.width - 2 * x
        spacing: page.w / 100
        readonly property real fieldHeight: page.w / 32

        DropDownList {
            Layout.preferredWidth: page.w / 7
            Layout.preferredHeight: controls.fieldHeight
            choices: filter.typeLabels
            current: page.controller ? page.controller.filterType : ""
            onChosen: (label) => filter.chooseType(label)
        }
        DateField {
            objectName: "billingFromField"
            label: Translation.t("From")
            chosen: page.controller ? page.controller.fromText !== "" : false
            moment: page.controller ? page.controller.fromDate : new Date()
            onClicked: page.openPicker(true)
        }
        DateField {
            objectName: "billingToField"
            label: Translation.t("To")
            chosen: page.controller ? page.controller.toText !== "" : false
            moment: page.controller ? page.controller.toDate : new Date()
            onClicked: page.openPicker(false)
        }
        // The close control sits at the row's far end: left in Arabic, right in English.
        Item { Layout.fillWidth: true }
        Rectangle {
            // An outlined cross in a bordered square.
            Layout.preferredWidth: controls.fieldHeight
            Layout.preferredHeight: controls.fieldHeight
            radius: 6
            color: Theme.background
            border.color: Theme.fieldBorder
            IconButton {
                id: closeButton
                objectName: "billingFilterClose"
                anchors.fill: parent
                anchors.margins: parent.height / 5
                text: Translation.t("Close")
                asset: "assets/images/close.svg"
                vector: true
                onClicked: filter.close()
            }
        }
    }

    LoaderView {
        objectName: "billingFilterLoading"
        visible: page.isLoading
        anchors.top: controls.bottom
        anchors.topMargin: page.w / 40
        width: parent.width
    }

    BillingRowsView {
        objectName: "filteredList"
        visible: !page.isLoading
        anchors.top: controls.bottom
        anchors.topMargin: page.w / 120
        anchors.bottom: parent.bottom
        width: parent.width
        source: page.controller ? page.controller.filteredBillings : null
        loadingMore: page.controller ? page.controller.isLoadingMore : false
        onEndReached: filter.endReached()
        delegate: BillingCard {
            required property int index
            required property var amount
            required property string dateText
            required property string payer
            width: ListView.view.width
            title: "#" + (page.lists.filteredBillings.rows.get(index).id ?? "")
            trailing: dateText
            subtitle: payer
            amountText: " " + (amount ?? "") + " " + Translation.t("KD")
        }
    }
    readonly property var lists: filter.controller

    ExportButton {
        objectName: "billingFilterExport"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 60
        onPressedAction: page.controller.startExcel()
    }

    DateWheels {
        id: wheels
        objectName: "billingDateWheels"
        firstDay: ({ year: 2022, month: 10, day: 1 })
        lastDay: ({ year: 2033, month: 10, day: 1 })
        withTime: true
        language: AppShell.language === "ar" ? "ar" : "en"
        label: page.pickingFrom ? Translation.t("From") : Translation.t("To")
        onMomentMoved: (year, month, day, hour, minute) => page.picked(year, month, day, hour, minute)
        onMomentPicked: (year, month, day, hour, minute) => page.picked(year, month, day, hour, minute)
    }

    component DateField: Tappable {
        id: field
        property string label: ""
        property bool chosen: false
        property date moment: new Date()
        Layout.preferredWidth: page.w / 8
        Layout.preferredHeight: page.w / 32
        text: chosen ? Qt.formatDate(moment, Constans.format) : label
        Accessible.name: label + " " + text
        background: Rectangle {
            radius: 8
            color: Theme.background
            border.color: field.activeFocus ? Theme.brand : Theme.fieldBorder
        }
        contentItem: Item {
            Label {
                anchors.left: parent.left
                anchors.leftMargin: page.w / 160
                anchors.verticalCenter: parent.verticalCenter
                text: field.text
                font.pixelSize: page.w / 100
                color: Theme.textDark
            }
            AppIcon {
                anchors.right: parent.right
                anchors.rightMargin: page.w / 160
                anchors.verticalCenter: parent.verticalCenter
                width: page.w / 90
                height: width
                asset: "assets/images/arrow_below.svg"
                vector: true
            }
        }
    }
}
