import QtQuick
import QtQuick.Controls
import Pexa

// The inner pages' app bar: back arrow, title, actions and cart; under it the crumbs.
Column {
    id: bar
    readonly property real w: AppShell.width
    property string title: ""
    // Unset (undefined) differs from empty for the back rules.
    property var prePage: undefined
    property var pre2Page: undefined
    property int cartCount: 0
    property bool fromHomeTeacher: false
    property bool fromFav: false
    property bool frominstall: false
    property bool backtohome: false
    // Passed by some pages, always no; accepted and without effect.
    property bool fromHome: false
    property bool fromBilling: false
    property alias actions: actionRow.children

    readonly property string preText: prePage === undefined || prePage === null ? "" : String(prePage)
    readonly property string pre2Text: pre2Page === undefined || pre2Page === null ? "" : String(pre2Page)
    readonly property real crumbSize: w / 91.4

    width: parent ? parent.width : w

    function back() {
        const options = { title: bar.title, fromHomeTeacher: bar.fromHomeTeacher, fromFav: bar.fromFav,
                          frominstall: bar.frominstall, backtohome: bar.backtohome }
        if (bar.prePage !== undefined && bar.prePage !== null)
            options.prePage = bar.prePage
        AppBarRules.back(options)
    }

    Rectangle {
        width: parent.width
        height: bar.w / 22
        color: Theme.background

        IconButton {
            id: backArrow
            objectName: "backArrow"
            text: Translation.t("Return")
            anchors.left: parent.left
            anchors.leftMargin: bar.w / 64
            anchors.verticalCenter: parent.verticalCenter
            width: bar.w / 40
            height: width
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            onClicked: bar.back()
        }
        Text {
            objectName: "title"
            anchors.centerIn: parent
            width: bar.w / 1.5
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: bar.title
            color: Theme.text
            font.weight: Font.Bold
            font.pixelSize: bar.w / 58.1
            font.letterSpacing: Constans.getLetterSpacing(2.42)
            font.family: AppShell.fontFor(bar.title)
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: bar.w / 128
            anchors.verticalCenter: parent.verticalCenter
            Row { id: actionRow; anchors.verticalCenter: parent.verticalCenter }
            Tappable {
                objectName: "cartAction"
                text: Translation.t("Cart")
                Accessible.name: text
                padding: 0
                visible: bar.cartCount > 0
                width: bar.w / 46 + 2 * bar.w / 128
                height: bar.w / 46
                anchors.verticalCenter: parent.verticalCenter
                AppIcon {
                    id: cartIcon
                    anchors.centerIn: parent
                    width: bar.w / 46
                    height: width
                    asset: "assets/images/cart.svg"
                    vector: true
                }
                CounterBadge {
                    objectName: "cartBadge"
                    count: Constans.cartCount
                    icon: cartIcon
                }
                onClicked: AppBarRules.openCart()
            }
        }
    }
    Item { width: 1; height: bar.w / 256 }
    Row {
        objectName: "crumbs"
        x: bar.w / 64
        width: parent.width - 2 * bar.w / 64
        spacing: 0
        IconButton {
            objectName: "homeIcon"
            text: Translation.t("Home")
            anchors.verticalCenter: parent.verticalCenter
            width: bar.w / 85.3
            height: width
            asset: "assets/images/home.svg"
            vector: true
            tint: Theme.crumb
            onClicked: AppBarRules.goHome(bar.fromHomeTeacher)
        }
        CrumbText { visible: bar.preText !== ""; text: "/" }
        CrumbText {
            objectName: "preCrumb"
            visible: bar.preText !== ""
            text: " " + Translation.t(bar.preText)
            font.family: AppShell.fontFor(bar.preText)
            limit: AppBarRules.crumbWidthLimited(bar.preText) ? bar.w / 5 : 0
        }
        CrumbText { visible: bar.pre2Text !== ""; text: " / " }
        CrumbText {
            objectName: "pre2Crumb"
            visible: bar.pre2Text !== ""
            text: " " + Translation.t(bar.pre2Text)
            font.family: AppShell.fontFor(bar.pre2Text)
            limit: AppBarRules.crumbWidthLimited(bar.pre2Text) ? bar.w / 5.5 : 0
        }
        CrumbText { visible: titleCrumb.visible; text: " / " }
        CrumbText {
            id: titleCrumb
            objectName: "titleCrumb"
            visible: AppBarRules.showTitleCrumb(bar.pre2Text)
            text: " " + AppBarRules.crumbTitle(bar.title)
            font.family: AppShell.fontFor(bar.title)
            limit: AppBarRules.crumbWidthLimited(bar.title) ? bar.w / 3 : 0
        }
    }
    Item { width: 1; height: bar.w / 256 }

    component CrumbText: Label {
        readonly property real w: AppShell.width
        property real limit: 0
        anchors.verticalCenter: parent.verticalCenter
        width: limit > 0 ? Math.min(implicitWidth, limit) : implicitWidth
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.crumb
        font.weight: Font.Bold
        font.pixelSize: w / 91.4 // the bar's crumbSize; an inline component cannot see the bar
        font.letterSpacing: Constans.getLetterSpacing(0.15)
    }
}
