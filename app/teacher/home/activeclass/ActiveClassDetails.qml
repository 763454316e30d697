pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Home

// One active class: its name, QR code (share and edit at its corner), course,
// the members link and one card per session.
Rectangle {
    id: page
    objectName: "activeClassDetailsPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property ActiveClassDetailsState pageState: details
    readonly property ActiveClassController controller: details.controller
    // The same controller untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var lists: controller
    readonly property bool loading: !controller || controller.isLoading
    readonly property real qrSize: Math.min(w * 0.28, 360)

    ActiveClassDetailsState {
        id: details
    }

    Component.onCompleted: {
        details.arguments = Router.pageArguments
        details.firstBuild()
        details.startLater()
        page.forceActiveFocus()
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    Item {
        id: bar
        z: 2
        width: parent.width
        height: details.fromList ? crumbBar.height : plainBar.height
        MyCusAppbar {
            id: crumbBar
            objectName: "classDetailsCrumbs"
            visible: details.fromList
            title: details.title
            labels: details.crumbLabels
            targets: details.crumbTargets
            fromTeacher: true
        }
        CusAppbar {
            id: plainBar
            objectName: "classDetailsBar"
            visible: !details.fromList
            title: details.title
            fromHomeTeacher: true
        }
    }

    LoaderView {
        objectName: "classDetailsLoading"
        visible: page.loading
        anchors.top: bar.bottom
        width: parent.width
    }

    Flickable {
        objectName: "classDetailsBody"
        visible: !page.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 60
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.w * 0.7, 900)
            topPadding: 24
            spacing: 16

            Label {
                objectName: "className"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: details.className
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 22
                font.weight: Font.Bold
                font.family: AppShell.fontFor(text)
                color: Theme.textDark
            }

            Item {
                width: parent.width
                height: page.qrSize
                Image {
                    id: qr
                    objectName: "classQr"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: page.qrSize
                    height: page.qrSize
                    // A picture drawn at its shown size; no address but the allowed ones.
                    source: details.qrSource
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectFit
                    smooth: false
                    asynchronous: true
                }
                Column {
                    anchors.left: qr.right
                    anchors.leftMargin: 8
                    anchors.top: qr.top
                    spacing: 10
                    LayoutMirroring.enabled: false
                    IconButton {
                        objectName: "shareClass"
                        width: 40
                        height: 40
                        text: Translation.t("Share")
                        asset: "assets/images/sharegroup.svg"
                        vector: true
                        onClicked: details.share()
                    }
                    IconButton {
                        objectName: "editClass"
                        width: 40
                        height: 40
                        text: Translation.t("Edit")
                        asset: "assets/images/editactive.svg"
                        vector: true
                        onClicked: details.edit()
                    }
                }
            }

            Label {
                objectName: "classCourseName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: details.courseName
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 18
                font.family: AppShell.fontFor(text)
                color: Theme.text
            }

            Tappable {
                objectName: "classMembers"
                anchors.horizontalCenter: parent.horizontalCenter
                width: membersLabel.implicitWidth + 16
                height: membersLabel.implicitHeight + 12
                text: Translation.t("members")
                onClicked: details.openMembers()
                Label {
                    id: membersLabel
                    anchors.centerIn: parent
                    text: Translation.t("members")
                    font.pixelSize: 17
                    font.underline: true
                    color: Theme.link
                }
            }

            Repeater {
                model: page.lists ? page.lists.sessions : null
                delegate: SessionInAtiveClass {
                    width: column.width
                    details: page.pageState
                }
            }
        }
    }
}
