import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Course

// One element of a lecture on the teacher's lecture page: its kind, name and
// live mark, then its views, the hidden mark, a video's duration, a note's
// download and the settings; a video the server is still making playable
// says so instead and has no settings. A tap elsewhere is the page's.
Rectangle {
    id: card
    property string name: ""
    property int lectureId: 0
    property var duration // text; undefined when absent
    property string itemType: ""
    property var link // text; undefined when absent
    property int kind: 0
    property int elementId: 0
    property var active // true, false or undefined (absent)
    property bool isLive: false
    property var views // a count; undefined when absent
    // The settings control opens the sheet with these: active, id, itemType, classid, typeFile.
    signal settingsRequested(var sheetArguments)

    readonly property real w: AppShell.width
    readonly property bool ready: ElementCardRules.isReady(link, kind)
    readonly property real iconSize: w / 54
    readonly property real textSize: w / 88

    implicitHeight: w / 20
    radius: 8
    color: Theme.elementCard
    border.color: Theme.elementCardBorder

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10

        AppIcon {
            objectName: "elementKindIcon"
            visible: asset !== ""
            asset: ElementCardRules.kindIcon(card.kind)
            vector: true
            tint: Theme.elementKind
            Layout.preferredWidth: card.iconSize
            Layout.preferredHeight: card.iconSize
        }
        // The name, cut when it must, with the live mark right after it.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 10
                Label {
                    objectName: "elementName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (live.visible ? live.width + parent.spacing : 0))
                    text: card.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    font.bold: true
                    font.pixelSize: card.textSize
                    font.family: AppShell.fontFor(text)
                    color: Theme.elementName
                }
                AppIcon {
                    id: live
                    objectName: "elementLive"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.isLive
                    width: card.iconSize * 2.2
                    height: card.iconSize
                    asset: "assets/images/live.svg"
                    vector: true
                }
            }
        }

        // Ready: the figures and the two controls.
        Row {
            objectName: "elementViews"
            visible: ElementCardRules.showsViews(card.ready, card.views)
            spacing: 4
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: card.iconSize
                height: card.iconSize
                asset: "assets/images/views.svg"
                vector: true
            }
            Label {
                objectName: "elementViewsText"
                anchors.verticalCenter: parent.verticalCenter
                text: ElementCardRules.viewsText(card.views)
                font.pixelSize: card.textSize
                font.family: AppShell.latinFontFamily
                color: Theme.elementFigure
            }
        }
        AppIcon {
            objectName: "elementHidden"
            visible: ElementCardRules.showsHidden(card.ready, card.active)
            asset: "assets/images/invisible_course.svg"
            vector: true
            Layout.preferredWidth: card.iconSize
            Layout.preferredHeight: card.iconSize
        }
        Row {
            objectName: "elementDuration"
            visible: ElementCardRules.showsDuration(card.ready, card.kind)
            spacing: 4
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: card.iconSize
                height: card.iconSize
                asset: "assets/images/akar-icons_clock.svg"
                vector: true
            }
            Label {
                objectName: "elementDurationText"
                anchors.verticalCenter: parent.verticalCenter
                text: card.duration === undefined || card.duration === null ? "" : String(card.duration)
                textFormat: Text.PlainText
                font.pixelSize: card.textSize
                font.family: AppShell.latinFontFamily
                color: Theme.elementFigure
            }
        }
        IconButton {
            objectName: "elementDownload"
            visible: ElementCardRules.showsDownload(card.ready, card.kind)
            text: Translation.t("Download") + " " + card.name
            asset: "assets/images/download.svg"
            vector: true
            tint: Theme.downloadIcon
            Layout.preferredWidth: card.iconSize
            Layout.preferredHeight: card.iconSize
            onClicked: ElementCardRules.downloadNote(card.elementId, card.name, card.link)
        }
        IconButton {
            objectName: "elementSettings"
            visible: ElementCardRules.showsSettings(card.ready)
            text: Translation.t("Settings") + " " + card.name
            asset: "assets/images/settingsTeacher.svg"
            vector: true
            Layout.preferredWidth: card.iconSize
            Layout.preferredHeight: card.iconSize
            onClicked: {
                const sheetArguments = ElementCardRules.settingsArguments(card.active, card.elementId, card.itemType,
                                                                          card.lectureId, card.kind)
                card.settingsRequested(sheetArguments)
                ContentSheets.openSettings(sheetArguments)
            }
        }

        // Not ready: what the server is doing with it.
        Label {
            objectName: "elementStatus"
            visible: !card.ready
            text: ElementCardRules.statusText(card.isLive)
            font.pixelSize: card.textSize
            color: Theme.elementStatus
        }
        AnimatedImage {
            objectName: "elementLoading"
            visible: !card.ready
            playing: visible
            source: "qrc:/assets/images/Loading dots - Loading.gif"
            fillMode: Image.PreserveAspectFit
            smooth: true
            Layout.preferredWidth: card.iconSize * 2.4
            Layout.preferredHeight: card.iconSize * 0.8
        }
    }
}
