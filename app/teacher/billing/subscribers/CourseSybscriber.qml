import QtQuick
import QtQuick.Controls
import Pexa

// One row of the subscribers list, or its header: the name at the start of the
// first line and the date at its end, the phone (the header: the count) at the
// start of the second line and what follows it at its end. A withdrawn
// subscriber's texts are dimmed; every row but the header has a thin divider under it.
Item {
    id: row
    readonly property real w: AppShell.width
    property string nameText: ""
    property string dateText: ""
    property string detailText: ""
    // 0 nothing, 1 the services count, 2 the withdrawal; the header shows the category.
    property int trailingKind: 0
    property string trailingText: ""
    property string categoryText: ""
    property bool isWithdrawn: false
    property bool isHeader: false
    // A phone reads "+code-number" on screen in both languages: a text ending in "+" is laid
    // out right to left, which puts that "+" in front; any other left to right.
    property bool phone: !isHeader
    readonly property color textColor: isWithdrawn ? Theme.subscriberDimmed : Theme.text
    readonly property real margin: w / 64

    width: parent ? parent.width : w
    implicitHeight: lines.height + (isHeader ? w / 60 : w / 80) * 2 + (divider.visible ? divider.height : 0)

    Column {
        id: lines
        x: row.margin
        y: row.isHeader ? row.w / 60 : row.w / 80
        width: row.width - 2 * row.margin
        spacing: row.isHeader ? row.w / 160 : row.w / 240

        Item {
            width: parent.width
            height: Math.max(name.implicitHeight, date.implicitHeight)
            Label {
                id: name
                objectName: "nameText"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - date.width - 12
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                text: row.nameText
                font.family: AppShell.fontFor(row.nameText)
                font.weight: Font.Bold
                font.pixelSize: row.isHeader ? 20 : 16
                color: row.textColor
            }
            Label {
                id: date
                objectName: "dateText"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.dateText !== ""
                text: row.dateText
                font.pixelSize: 14
                color: row.textColor
            }
        }
        Item {
            width: parent.width
            height: Math.max(detail.implicitHeight, trailing.implicitHeight)
            Label {
                id: detail
                objectName: "detailText"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - trailing.width - 12)
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                text: !row.phone ? row.detailText
                                 : (row.detailText.endsWith("+") ? "\u200F" : "\u200E") + row.detailText
                font.pixelSize: 14
                color: row.textColor
            }
            Row {
                id: trailing
                objectName: "trailing"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                AppIcon {
                    visible: row.isHeader
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? 18 : 0
                    height: 18
                    asset: "assets/images/fa-solid_university.svg"
                    vector: true
                    tint: Theme.subscriberCategory
                }
                Label {
                    objectName: "trailingText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: row.isHeader ? row.categoryText : row.trailingText
                    font.family: row.isHeader ? AppShell.fontFor(row.categoryText) : AppShell.fontFamily
                    font.pixelSize: 14
                    color: row.isHeader ? Theme.subscriberCategory
                         : row.trailingKind === 2 ? Theme.subscriberWithdrawn : row.textColor
                }
            }
        }
    }
    Rectangle {
        id: divider
        objectName: "rowDivider"
        visible: !row.isHeader
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.subscriberDivider
    }
}
