import QtQuick
import QtQuick.Controls
import Pexa

// The title row above a list section: title (with help icon or add button)
// at one end, the "See All" or create link at the other.
Item {
    id: row
    readonly property real w: AppShell.width
    property string title: ""
    property var canChange: undefined
    property var description: undefined
    property bool empty: false
    property bool fromCart: false
    property bool fromHome: false
    property bool isCourse: false
    property bool isCourseActive: false
    property bool isLoading: false
    property bool isPackages: false
    property bool isSubscription: false
    property bool seeAll: false
    property bool showSeeAll: true
    property bool subTitle: false
    property bool teacher: false
    property real textSize: 0
    property bool withdes: false

    readonly property string shownTitle: Translation.t(title)
    readonly property int layout: TitleRules.layout(fromCart, shownTitle)
    // The page the link opened has closed (the page refreshes what it shows).
    signal seeAllClosed()
    // Depth of the see-all page the link opened, to say when it closes.
    property int openedDepth: 0

    width: parent ? parent.width : w
    implicitHeight: Math.max(titleEnd.implicitHeight, link.implicitHeight)

    Row {
        id: titleEnd
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.w / 128
        Text {
            id: titleText
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            text: row.shownTitle
            color: row.canChange === undefined || row.canChange === null || row.canChange ? Theme.text : Theme.muted
            font.weight: row.subTitle ? Font.Normal : Font.DemiBold
            font.pixelSize: row.textSize > 0 ? row.textSize
                          : row.layout === TitleRules.LayoutC && row.subTitle
                            ? (Constans.isLargeScreen ? row.w / 46.3 : row.w / 29.5) : row.w / 71.1
            font.family: row.layout === TitleRules.LayoutA
                         ? AppShell.fontFor(row.shownTitle) : AppShell.fontFamily
            maximumLineCount: row.layout === TitleRules.LayoutC ? 1000 : 1
            elide: row.layout === TitleRules.LayoutC ? Text.ElideNone : Text.ElideRight
            width: row.layout === TitleRules.LayoutB && !Constans.isLargeScreen
                   ? Math.min(implicitWidth, row.w / 3) : implicitWidth
            TapHandler {
                enabled: row.layout === TitleRules.LayoutC && row.isCourseActive && !row.isLoading
                onTapped: TitleRules.openNewActiveCourse()
            }
        }
        Tappable {
            objectName: "addButton"
            text: Translation.t("New active class")
            Accessible.name: text
            padding: 0
            visible: row.layout === TitleRules.LayoutC && row.isCourseActive
            anchors.verticalCenter: parent.verticalCenter
            width: plus.width * 1.4
            height: width
            background: Rectangle { radius: width / 2; color: Theme.brand }
            AppIcon {
                id: plus
                anchors.centerIn: parent
                width: Constans.isLargeScreen ? row.w / 40 : row.w / 20
                height: width
                asset: "assets/images/plus.svg"
                vector: true
            }
            onClicked: TitleRules.openNewActiveCourse()
        }
        IconButton {
            objectName: "descriptionHelp"
            text: Translation.t("Help")
            visible: TitleRules.showDescriptionHelp(row.withdes, row.description)
            anchors.verticalCenter: parent.verticalCenter
            width: row.subTitle ? row.w / 71.1 : row.w / 60.9
            height: width
            asset: "assets/images/help.svg"
            vector: true
            tint: Theme.icon
            onClicked: {
                if (row.isLoading)
                    return
                AppOverlay.openDialog("WindowsDialog", { child: "HelpBottomSheet", childProperties: {
                    title: "", body: String(row.description), content: true } })
            }
        }
        IconButton {
            objectName: "homeHelp"
            text: Translation.t("Help")
            visible: TitleRules.showHomeHelp(row.fromHome, row.description, row.teacher)
            anchors.verticalCenter: parent.verticalCenter
            width: row.subTitle ? row.w / 71.1 : row.w / 60.9
            height: width
            asset: "assets/images/help.svg"
            vector: true
            tint: Theme.icon
            onClicked: {
                if (row.isLoading)
                    return
                // No content mark: the card shows the text formatted, without the title.
                AppOverlay.openDialog("WindowsDialog", { child: "HelpBottomSheet", childProperties: {
                    title: TitleRules.homeHelpTitle(row.shownTitle), body: TitleRules.getDescription(row.title) } })
            }
        }
    }
    Label {
        id: link
        objectName: "link"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: TitleRules.linkPresent(row.fromCart, row.seeAll) && row.showSeeAll
        text: TitleRules.linkText(row.empty, row.isCourse)
        color: TitleRules.isCreateLink(row.empty) ? Theme.link : Theme.brand
        font.weight: Font.Bold
        font.pixelSize: row.w / 80
        Accessible.role: Accessible.Link
        Accessible.name: text
        // A link to the keyboard and the accessibility layer too.
        activeFocusOnTab: visible
        Accessible.onPressAction: link.open()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                event.accepted = true
                link.open()
            }
        }
        function open() {
            if (row.isLoading)
                return
            row.openedDepth = TitleRules.openLink(row.title, row.isSubscription, row.teacher, row.empty,
                                                  row.isCourse, row.isPackages, row.isCourseActive)
        }
        TapHandler { onTapped: link.open() }
    }
    Connections {
        target: Router
        enabled: row.openedDepth > 0
        function onCurrentChanged() {
            if (Router.depth >= row.openedDepth)
                return
            row.openedDepth = 0
            row.seeAllClosed()
        }
    }
}
