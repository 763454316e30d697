import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The level bar: the search button, the second-level box (the picker
// sequence) and the subject box (the subjects panel). The levels are the
// home's; the panel and the taps are the owner's: the home's own, or the
// notes store's controller (the same flags and taps by the same names).
Row {
    id: bar
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    property var owner: home
    property string searchAsset: "assets/images/search.svg"
    readonly property real w: AppShell.width
    readonly property bool treeLoading: home ? home.isSectionsLoading : true
    readonly property var second: home ? home.chosenSecondLevel : ({})
    readonly property var subject: home ? home.chosenSubject : ({})
    readonly property bool manySubjects: home ? home.panelSubjects.length > 1 : false
    readonly property real boxHeight: w / 28
    property bool hidden: false
    Component.onCompleted: hidden = false
    objectName: "levelBar"
    spacing: w / 120
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true

    function nameOf(level) { return Translation.name(level?.name) }
    function pictureOf(level) { return level && level.media && level.media.length > 0 ? (level.media[0].url || "") : "" }

    AppLoading { visible: bar.treeLoading; width: bar.boxHeight; height: bar.boxHeight; radius: 10 }
    AppLoading { visible: bar.treeLoading; width: bar.w / 5; height: bar.boxHeight; radius: 10 }
    AppLoading { visible: bar.treeLoading; width: bar.w / 5; height: bar.boxHeight; radius: 10 }

    RoundButton {
        id: searchButton
        Accessible.onPressAction: Press.click(searchButton)
        Keys.onPressed: (event) => Press.key(searchButton, event)
        objectName: "searchButton"
        visible: !bar.treeLoading
        width: bar.boxHeight
        height: bar.boxHeight
        radius: 10
        display: AbstractButton.IconOnly
        readonly property bool open: bar.owner ? bar.owner.showSearchBar : false
        text: Translation.t(open ? "Close" : "Search")
        Accessible.name: text
        icon.source: open ? "qrc:/assets/images/close.svg" : "qrc:/" + bar.searchAsset
        icon.width: bar.boxHeight / 2
        icon.height: bar.boxHeight / 2
        icon.color: Theme.brand
        background: Rectangle { radius: 10; color: Theme.background; border.color: Theme.cardBorder }
        onClicked: if (bar.owner) bar.owner.onSearchButton()
    }
    LevelBox {
        objectName: "secondLevelBox"
        visible: !bar.treeLoading
        height: bar.boxHeight
        title: bar.nameOf(bar.second)
        picture: bar.pictureOf(bar.second)
        arabicFont: Constans.isNameArabic(bar.second.parentName || "")
        onClicked: if (bar.owner) bar.owner.onSecondLevelBox()
    }
    LevelBox {
        objectName: "subjectBox"
        visible: !bar.treeLoading
        height: bar.boxHeight
        open: bar.owner ? bar.owner.showThirdLevel : false
        title: open ? Translation.t("Pick Major") : bar.nameOf(bar.subject)
        picture: open ? "" : bar.pictureOf(bar.subject)
        asset: open ? "assets/images/pick_major.svg" : ""
        showIcon: bar.manySubjects
        arabicFont: Constans.isNameArabic(bar.subject.parentName || "")
        onClicked: if (bar.owner) bar.owner.onSubjectBox()
    }
}
