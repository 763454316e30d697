pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The subjects of the chosen second level as choice boxes; five placeholders
// while the tree loads, nothing for one subject or none.
Item {
    id: strip
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property real w: AppShell.width
    readonly property var subjects: home ? home.panelSubjects : []
    readonly property bool treeLoading: home ? home.isSectionsLoading : true
    // On the see-all page the taps go through its state.
    property SeeAllState seeAll: null
    // The notes store's strip: a pick reloads the store too.
    property bool fromNotes: false
    readonly property real boxWidth: w / 9
    readonly property real boxHeight: w / 22
    objectName: "subjectStrip"
    implicitHeight: treeLoading || subjects.length > 1 ? boxHeight + w / 80 : 0

    ListView {
        objectName: "subjectList"
        anchors.fill: parent
        anchors.margins: strip.w / 160
        orientation: ListView.Horizontal
        // Two or three subjects stand still; more scroll.
        interactive: strip.subjects.length > 3
        spacing: strip.w / 160
        clip: true
        LayoutMirroring.enabled: AppShell.rightToLeft
        model: strip.treeLoading ? 5 : (strip.subjects.length > 1 ? strip.subjects : [])
        delegate: Item {
            id: cell
            required property int index
            required property var modelData
            width: strip.boxWidth
            height: strip.boxHeight
            AppLoading { visible: strip.treeLoading; anchors.fill: parent; radius: 10 }
                Tappable {
                    visible: !strip.treeLoading
                    anchors.fill: parent
                    id: subjectButton
                    readonly property var subject: cell.modelData
                    readonly property bool chosen: strip.home !== null && cell.index === strip.home.thirdLevelIndex
                    readonly property string title: Translation.name(subject?.name)
                    readonly property string picture: subject && subject.media && subject.media.length > 0
                                                      ? (subject.media[0].url || "") : ""
                    objectName: "subject" + cell.index
                    text: title
                    Accessible.name: title
                    padding: strip.w / 200
                    onClicked: strip.seeAll ? strip.seeAll.subjectTap(cell.index) : strip.home.onSubjectTap(cell.index, 0, false, strip.fromNotes)
                    background: Rectangle {
                        radius: 10
                        color: subjectButton.chosen ? Theme.brand : Theme.background
                        border.color: Theme.cardBorder
                    }
                    contentItem: Row {
                        spacing: strip.w / 240
                        MyCachedNetworkImage {
                            visible: subjectButton.picture !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            width: strip.boxHeight * 0.55
                            height: width
                            source: subjectButton.picture
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            width: strip.boxWidth - strip.boxHeight * 0.8
                            text: subjectButton.title
                            color: subjectButton.chosen ? Theme.textOnPrimary : Theme.text
                            font.pixelSize: strip.w / 120
                            font.family: AppShell.fontFor(subjectButton.title)
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
        }
    }
}
