pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// "Choose Add-Ons": the attendance options and the services of a course
// before it goes into the cart. Confirm adds the course with what is chosen.
Rectangle {
    id: card
    objectName: "addOnsPicker"
    readonly property real w: AppShell.width
    property int dialogId: 0
    // `data` of a course card; Item keeps the name `data` for its children.
    property alias courseData: picker.data
    property alias fromdet: picker.fromdet
    property alias fromHome: picker.fromHome
    property alias fromFav: picker.fromFav
    property alias fromTeach: picker.fromTeach
    property alias fromseeAll: picker.fromseeAll
    property alias fromCourse: picker.fromCourse
    readonly property AddOnsPicker pickerState: picker
    // The picker untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var pickerRows: picker
    signal refresh()

    AddOnsPicker {
        id: picker
        onRefresh: card.refresh()
    }
    // After the first frame, as the opener has filled the options by then.
    Timer { running: true; interval: 0; onTriggered: picker.open() }

    width: w / 1.53
    height: column.implicitHeight + w / 32
    radius: w / 64
    color: Theme.background

    ColumnLayout {
        id: column
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: card.w / 64
        spacing: card.w / 110
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: Translation.t("Choose Add-Ons")
                font.weight: Font.Bold
                font.pixelSize: card.w / 64
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                color: Theme.textDark
            }
            IconButton {
                objectName: "closePicker"
                Layout.preferredWidth: card.w / 70
                Layout.preferredHeight: card.w / 70
                text: Translation.t("Close")
                asset: "assets/images/close.svg"
                vector: true
                tint: Theme.textDark
                onClicked: {
                    picker.closed()
                    AppOverlay.close(card.dialogId)
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: Translation.t("You can choose the additions you want from here or from the basket")
            color: Theme.hint
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            font.pixelSize: card.w / 100
        }
        Rectangle {
            objectName: "attendanceGroup"
            visible: picker.showGroup
            Layout.fillWidth: true
            implicitHeight: group.implicitHeight + card.w / 80
            radius: card.w / 128
            border.color: Theme.cardBorder
            color: "transparent"
            Column {
                id: group
                anchors.fill: parent
                anchors.margins: card.w / 160
                spacing: card.w / 300
                Label {
                    objectName: "attendanceHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: Translation.t("Attendance Sessions") + " : "
                    font.weight: Font.DemiBold
                    font.pixelSize: card.w / 95
                    color: Theme.textDark
                }
                Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
                Repeater {
                    model: card.pickerRows.attendanceList
                    delegate: AddationBasketAttendance {
                        objectName: "attendanceOption" + index
                        rows: card.pickerRows.attendanceList
                        onChosenTapped: picker.chooseAttendance(index)
                    }
                }
            }
        }
        Repeater {
            model: card.pickerRows.rows
            delegate: RowLayout {
                id: addOnRow
                required property int addOnIndex
                required property string name
                required property bool arabic
                required property string price
                required property bool checkable
                required property bool checked
                required property bool help
                required property string helpKey
                Layout.fillWidth: true
                spacing: card.w / 128
                CheckBox {
                    id: addOnCheck
                    Accessible.onPressAction: Press.click(addOnCheck)
                    Keys.onPressed: (event) => Press.key(addOnCheck, event)
                    objectName: "addOnCheck"
                    visible: addOnRow.checkable
                    checked: addOnRow.checked
                    text: addOnRow.name
                    Accessible.name: addOnRow.name
                    // The name stands beside it; the box keeps it for screen readers only.
                    contentItem: Item {}
                    onClicked: picker.toggle(addOnRow.addOnIndex)
                }
                Item {
                    visible: !addOnRow.checkable
                    Layout.preferredWidth: card.w / 45
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: addOnRow.name
                    elide: Text.ElideRight
                    font.family: addOnRow.arabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily
                    font.pixelSize: card.w / 91
                    color: Theme.textDark
                }
                IconButton {
                    visible: addOnRow.help
                    Layout.preferredWidth: card.w / 90
                    Layout.preferredHeight: card.w / 90
                    text: Translation.t("Help")
                    asset: "assets/images/help.svg"
                    vector: true
                    tint: Theme.icon
                    onClicked: AppOverlay.openDialog("WindowsDialog", { child: "HelpBottomSheet", childProperties: {
                        title: "", body: Translation.t(addOnRow.helpKey) } })
                }
                AddOnPill { text: addOnRow.price }
            }
        }
        AppButton {
            objectName: "confirmAddOns"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: card.w / 2.71
            Layout.preferredHeight: card.w / 25.6
            label: Translation.t("Confirm")
            labelSize: card.w / 80
            backgroundColor: Theme.brand
            onClicked: picker.confirmTap()
        }
    }
}
