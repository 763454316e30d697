pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// The schedule of the selected option: placeholder rows while it loads, else
// the custom first amount box (where the plan offers it) and one block per
// installment.
Rectangle {
    id: schedule
    objectName: "installmentSchedule"
    readonly property real w: AppShell.width
    property var dues: []
    property bool loading: false
    property int index: 0
    property int optionId: 0
    property var canChoose: 0
    property string minimum
    property string maximum
    property string lecturesTotal: "0"

    implicitHeight: column.implicitHeight + w / 50
    radius: 12
    color: Theme.background
    border.color: Theme.cardBorder

    Column {
        id: column
        x: schedule.w / 100
        y: schedule.w / 100
        width: parent.width - 2 * x
        spacing: schedule.w / 160

        Repeater {
            model: schedule.loading ? InstallmentRules.placeholderRows(schedule.index) : 0
            delegate: Column {
                id: placeholder
                objectName: "schedulePlaceholder"
                required property int index
                width: column.width
                spacing: schedule.w / 200
                AppLoading { width: parent.width * 0.5; height: schedule.w / 90 }
                AppLoading { width: parent.width * 0.7; height: schedule.w / 110 }
                AppLoading { width: parent.width * 0.3; height: schedule.w / 110 }
                Rectangle {
                    objectName: "placeholderDivider"
                    visible: placeholder.index < InstallmentRules.placeholderRows(schedule.index) - 1
                    width: parent.width
                    height: 1
                    color: Theme.cardBorder
                }
            }
        }

        InstallmentUserChoice {
            visible: !schedule.loading
                     && InstallmentRules.customBoxShown(schedule.canChoose, schedule.index, schedule.dues.length)
            width: parent.width
            minimum: schedule.minimum
            maximum: schedule.maximum
        }

        Repeater {
            model: schedule.loading ? [] : schedule.dues
            delegate: Column {
                id: due
                objectName: "scheduleInstallment"
                required property var modelData
                required property int index
                readonly property bool hasDate: (modelData.date ?? "") !== ""
                width: column.width
                spacing: schedule.w / 240

                RowLayout {
                    width: parent.width
                    Label {
                        objectName: "installmentName"
                        Layout.fillWidth: true
                        text: (due.modelData.name ?? "")
                              + (due.hasDate ? "" : " (" + Translation.t("Down Payment") + ")")
                        font.pixelSize: schedule.w / 91
                        font.weight: Font.Bold
                        color: Theme.text
                        elide: Text.ElideRight
                    }
                    AppIcon {
                        Layout.preferredWidth: schedule.w / 90
                        Layout.preferredHeight: schedule.w / 90
                        asset: "assets/images/date.svg"
                        vector: true
                    }
                    Label {
                        objectName: "installmentDate"
                        text: "\u200E" + InstallmentRules.scheduleDate(due.modelData.date)
                        font.pixelSize: schedule.w / 100
                        color: Theme.hint
                    }
                }
                Repeater {
                    model: due.modelData.old_subscriptions ?? []
                    delegate: RowLayout {
                        id: old
                        required property var modelData
                        width: due.width
                        Label {
                            Layout.fillWidth: true
                            text: old.modelData.name ?? ""
                            color: Theme.failure
                            font.pixelSize: schedule.w / 100
                            elide: Text.ElideRight
                        }
                        Label {
                            text: "\u200E" + (old.modelData.total ?? "") + " " + Translation.t("KD")
                            color: Theme.failure
                            font.pixelSize: schedule.w / 100
                        }
                    }
                }
                RowLayout {
                    width: parent.width
                    opacity: 0.5
                    Label {
                        Layout.fillWidth: true
                        text: Translation.t("New Subscription")
                        font.pixelSize: schedule.w / 100
                        color: Theme.textDark
                    }
                    Label {
                        objectName: "installmentSubscription"
                        text: "\u200E" + (due.modelData["New Subscription"] ?? "") + " " + Translation.t("KD")
                        font.pixelSize: schedule.w / 100
                        color: Theme.textDark
                    }
                }
                RowLayout {
                    visible: due.index === 0 && InstallmentRules.positive(schedule.lecturesTotal)
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        text: Translation.t("Lectures")
                        font.pixelSize: schedule.w / 100
                        color: Theme.hint
                    }
                    Label {
                        text: "\u200E" + schedule.lecturesTotal + " " + Translation.t("KD")
                        font.pixelSize: schedule.w / 100
                        color: Theme.hint
                    }
                }
                RowLayout {
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        text: Translation.t("Total")
                        font.pixelSize: schedule.w / 91
                        font.weight: Font.Bold
                        color: Theme.text
                    }
                    Label {
                        objectName: "installmentTotal"
                        text: "\u200E" + InstallmentRules.twoDecimals(due.modelData.total) + " " + Translation.t("KD")
                        font.pixelSize: schedule.w / 91
                        font.weight: Font.Bold
                        color: Theme.text
                    }
                }
                Rectangle {
                    objectName: "scheduleDivider"
                    visible: due.index < schedule.dues.length - 1
                    width: parent.width
                    height: 1
                    color: Theme.cardBorder
                }
            }
        }
    }
}
