import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// One attendance option of a bought course, a row of
// `CourseController.attendanceRows`: its name and help, its state and, while
// it is not bought, the upgrade that leads to the checkout page.
Column {
    id: row
    objectName: "attendanceOption"
    readonly property real w: AppShell.width
    required property int index
    required property string title
    required property bool nameArabic
    required property var line
    required property bool upgradeShown
    required property string upgradeIcon
    // How many options the block lists: only the first of several has a divider below.
    property int optionsCount: 1
    readonly property CourseBlock block: state
    // The upgrade's checkout page closed.
    signal upgraded()

    CourseBlock {
        id: state
        kind: "attendanceOption"
        position: row.index
        onUpgraded: row.upgraded()
    }

    spacing: w / 256

    RowLayout {
        width: row.width
        spacing: row.w / 128
        ColumnLayout {
            Layout.fillWidth: true
            spacing: row.w / 256
            RowLayout {
                spacing: row.w / 256
                Label {
                    objectName: "optionName"
                    text: row.title
                    color: Theme.textDarkGrey
                    font.family: row.nameArabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily
                    font.pixelSize: row.w / 91.4
                    font.weight: Font.DemiBold
                }
                IconButton {
                    objectName: "helpButton"
                    Layout.preferredWidth: row.w / 90
                    Layout.preferredHeight: row.w / 90
                    text: Translation.t("Help")
                    asset: "assets/images/help.svg"
                    vector: true
                    tint: Theme.icon
                    onClicked: state.openHelp()
                }
            }
            BlockPriceLine {
                objectName: "priceLine"
                line: row.line
                textSize: row.w / 91.4
            }
        }
        Item { Layout.fillWidth: true }
        IconButton {
            objectName: "upgradeButton"
            visible: row.upgradeShown
            Layout.preferredWidth: row.w / 14
            Layout.preferredHeight: row.w / 46
            text: Translation.t("Upgrade")
            asset: row.upgradeIcon
            vector: true
            onClicked: state.tapUpgrade()
        }
    }
    Rectangle {
        objectName: "optionDivider"
        visible: row.index === 0 && row.optionsCount > 1
        width: row.width
        height: 1
        color: Theme.contentLine
    }
}
