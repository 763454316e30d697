import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The home header's way into the notes store: a pill with the label and the
// store icon, shown while the version is live and the home offers the store;
// an empty box of its size while the home loads. The label's width follows
// the home's collapse flag; its entry fades and slides in from the reading end.
Item {
    id: root
    objectName: "notesStoreBox"
    readonly property real w: AppShell.width
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property bool english: AppShell.language === "en"
    readonly property bool loading: home ? home.isLoading : true
    readonly property var homeData: home ? home.homeData : ({})
    readonly property bool offered: Constans.isLive && homeData.show_store === 1
    readonly property real labelWidth: home && home.isStoreLabelCollapsed ? 0 : (english ? w / 8 : w / 10.4)

    readonly property bool shown: !loading && offered
    // The label's width as drawn: it follows over 200 ms.
    property real shownLabelWidth: labelWidth
    Behavior on shownLabelWidth { NumberAnimation { duration: 200 } }
    // 0 → 1: the label's entry.
    property real entryProgress: 0

    visible: loading || offered
    implicitHeight: w / 18
    implicitWidth: pill.implicitWidth

    AbstractButton {
        id: pill
        objectName: "notesStoreButton"
        visible: root.shown
        height: root.height
        implicitWidth: root.shownLabelWidth + root.height / 8 + root.height / 2 + root.height * 0.6
        text: Translation.t("notesStore")
        Accessible.name: text
        focusPolicy: Qt.TabFocus
        padding: 0
        Accessible.onPressAction: Press.click(pill)
        Keys.onPressed: (event) => Press.key(pill, event)
        onClicked: root.home?.openNotesStore()
        background: Rectangle {
            radius: height / 2
            color: pill.down ? Qt.darker(Theme.primary, 1.1) : Theme.primary
            border.width: pill.activeFocus ? 2 : 0
            border.color: Theme.brand
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: root.height / 8
                Item {
                    objectName: "notesStoreLabel"
                    width: root.shownLabelWidth
                    height: root.height
                    clip: true
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        text: pill.text
                        color: Theme.textOnPrimary
                        font.weight: Font.Bold
                        font.pixelSize: root.w / 70
                        font.letterSpacing: root.english ? 3.8 : 0
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        // The entry: a fade and a slide from the reading end.
                        opacity: root.entryProgress
                        transform: Translate { x: (1 - root.entryProgress) * (root.english ? root.height : -root.height) }
                    }
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.height / 2
                    height: width
                    asset: "assets/images/notes_store.svg"
                    vector: true
                }
            }
        }
    }

    NumberAnimation {
        id: entry
        objectName: "storeLabelEntry"
        target: root
        property: "entryProgress"
        from: 0
        to: 1
        duration: 100
    }
    onShownChanged: if (shown) entry.restart()
    Component.onCompleted: {
        if (home)
            home.storeLabelAnimationController = entry
        if (shown)
            entry.restart()
    }
}
