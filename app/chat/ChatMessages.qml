pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// One lecture conversation: the header, the messages by day read from the
// bottom up (older pages at the top), the input bar and the attachment panel.
Item {
    id: page
    objectName: "chatMessagesPage"
    focus: true
    readonly property real w: AppShell.width
    readonly property ChatMessagesState pageState: chatState
    readonly property ChatController controller: chatState.controller
    // The same controller for its list model and 64-bit fields, which have no QML type.
    readonly property var rows: chatState.controller
    readonly property bool filesPicked: controller.pickedFiles.length > 0
    readonly property bool fieldLocked: filesPicked || controller.isRecording || controller.isAttachOpen
    readonly property string title: chatState.title !== "" ? chatState.title : controller.lectureName

    ChatMessagesState {
        id: chatState
        onTextReturned: text => field.text = text + field.text
    }

    Component.onCompleted: {
        chatState.arguments = Router.pageArguments
        chatState.start()
    }
    Component.onDestruction: chatState.dispose()

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    Connections {
        target: page.rows
        function onFocusAwayRequested() {
            field.focus = false
            page.forceActiveFocus()
        }
    }

    function sendNow() {
        const text = field.text
        field.text = ""
        if (!chatState.send(text))
            field.text = text
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.chatGround
    }

    // ---- header ----
    Rectangle {
        id: header
        objectName: "chatHeader"
        width: parent.width
        height: Constans.isLargeScreen ? page.w / 7 : page.w / 4
        color: Theme.background
        z: 2

        IconButton {
            id: back
            objectName: "chatBack"
            anchors.left: parent.left
            anchors.leftMargin: page.w / 64
            anchors.verticalCenter: parent.verticalCenter
            width: page.w / 40
            height: width
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            fit: Image.PreserveAspectFit
            text: Translation.t("Back")
            Keys.onReturnPressed: AppOverlay.backStep()
            Keys.onEnterPressed: AppOverlay.backStep()
            Accessible.onPressAction: AppOverlay.backStep()
            onClicked: AppOverlay.backStep()
        }
        Column {
            anchors.left: back.right
            anchors.leftMargin: page.w / 64
            anchors.right: parent.right
            anchors.rightMargin: page.w / 64
            anchors.verticalCenter: parent.verticalCenter
            spacing: page.w / 320
            Label {
                objectName: "chatTitle"
                width: parent.width
                text: page.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppShell.fontFor(text)
                font.pixelSize: page.w / 60
                font.bold: true
                color: Theme.textDark
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "chatPartner"
                width: parent.width
                text: page.rows.chat.name ?? ""
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppShell.fontFor(text)
                font.pixelSize: page.w / 90
                color: Theme.chatTime
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    // ---- the messages ----
    ListView {
        id: list
        objectName: "chatList"
        anchors.top: header.bottom
        anchors.bottom: bar.top
        width: parent.width
        clip: true
        verticalLayoutDirection: ListView.BottomToTop
        model: page.rows.messages
        spacing: page.w / 200
        reuseItems: true
        section.property: "day"
        section.criteria: ViewSection.FullString
        topMargin: page.w / 100
        bottomMargin: page.w / 100
        ScrollBar.vertical: ScrollBar {}

        // The top reached (or pulled past): the next older page.
        readonly property bool atTop: count > 0 && contentY - originY <= 1
        onAtTopChanged: if (atTop) page.pageState.loadOlder()
        Connections {
            target: page.rows
            function onPagingChanged() {
                if (list.atTop)
                    page.pageState.loadOlder()
            }
        }

        delegate: Column {
            id: row
            required property int index
            // "id" cannot name a property: the model object gives it.
            required property var model
            required property var message
            required property var type
            required property var file
            required property var file_name
            required property var created_at
            required property var read_at
            required property var pinned
            required property var my_message
            required property string day
            required property real progress
            required property bool pending
            required property bool failed
            // The oldest message of its day carries the day's pill above it.
            readonly property bool firstOfDay: ListView.nextSection !== ListView.section
            width: list.width
            spacing: page.w / 200

            // Only a day's first row makes its pill (a file of its own: Qt 6.4's
            // Loader cannot build a bound inline Component).
            Loader {
                active: row.firstOfDay
                width: parent.width
                // Nothing once a reused row is no longer its day's first.
                height: item ? (item as DayPill).implicitHeight : 0
                Component.onCompleted: setSource("DayPill.qml", {day: row.day})
                onLoaded: (item as DayPill).day = Qt.binding(() => row.day)
            }
            MessageWidget {
                width: parent.width
                controller: page.controller
                messageId: row.model.id ?? 0
                message: row.message ?? ""
                type: row.type ?? ""
                file: row.file ?? ""
                fileName: row.file_name ?? ""
                createdAt: row.created_at ?? ""
                readAt: row.read_at
                pinned: row.pinned ?? 0
                isMine: ChatRules.isMine(row.my_message)
                isTeacher: page.pageState.isTeacher
                progress: row.progress
                pending: row.pending
                failed: row.failed
                onPin: page.controller.pin(row.model.id)
            }
        }
    }

    PickFileMessageWidget {
        objectName: "attachPanel"
        anchors.top: header.bottom
        anchors.bottom: bar.top
        width: parent.width
        controller: page.controller
        pageState: page.pageState
        z: 3
    }

    // ---- the input bar ----
    Item {
        id: bar
        objectName: "chatInputBar"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.w / 3
        height: Math.max(fieldBox.height, page.w / 28) + page.w / 80
        z: 4

        Row {
            id: barRow
            anchors.fill: parent
            anchors.topMargin: page.w / 160
            anchors.bottomMargin: page.w / 160
            spacing: page.w / 200

            // One of three at the field's start (Qt 6.4's Loader cannot build a bound inline Component).
            Item {
                id: start
                readonly property int shown: page.controller.isRecording || page.controller.isVoiceMessage ? 2
                                           : page.filesPicked ? 1 : 0
                anchors.verticalCenter: parent.verticalCenter
                width: shown === 0 ? attach.width : recording.width
                height: attach.height
                ChatButton {
                    id: attach
                    objectName: "attachButton"
                    visible: start.shown === 0
                    width: page.w / 32
                    height: width
                    text: Translation.t("Attach a file")
                    contentItem: AppIcon {
                        asset: "assets/images/attach_msg.svg"
                        vector: true
                        inset: page.w / 256
                    }
                    onActivated: page.controller.toggleAttachAnimation()
                }
                ChatButton {
                    id: chip
                    visible: start.shown === 1
                    objectName: "pickedChip"
                    readonly property string label: ChatRules.pickedLabel(page.controller.pickedFiles)
                    width: page.w / 8
                    height: page.w / 32
                    text: Translation.t("Remove the chosen files") + " " + label
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.background
                        border.width: chip.visualFocus ? 2 : 1
                        border.color: chip.visualFocus ? Theme.chatPinned : Theme.chatUnpinned
                    }
                    contentItem: Row {
                        spacing: page.w / 320
                        leftPadding: page.w / 200
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: page.w / 60
                            height: width
                            vector: true
                            asset: ChatRules.pickedIcon(page.controller.pickedFiles)
                            tint: Theme.chatBadge
                        }
                        Label {
                            objectName: "pickedLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            width: page.w / 8 - page.w / 60 - page.w / 50 - page.w / 100
                            text: chip.label
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: page.w / 110
                            color: Theme.textDark
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: page.w / 80
                            height: width
                            vector: true
                            asset: "assets/images/close.svg"
                        }
                    }
                    onActivated: page.controller.clearPickedFiles()
                }
                Rectangle {
                    id: recording
                    objectName: "recordingBox"
                    visible: start.shown === 2
                    width: page.w / 8
                    height: page.w / 32
                    radius: height / 2
                    color: Theme.background
                    Row {
                        anchors.centerIn: parent
                        spacing: page.w / 200
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: page.w / 48
                            height: width
                            radius: width / 2
                            color: Theme.chatFailed
                            AppIcon {
                                anchors.centerIn: parent
                                width: parent.width * 0.6
                                height: width
                                vector: true
                                asset: "assets/images/ic_record.svg"
                            }
                        }
                        // A looping wave of bars, moving only while it shows: a running
                        // animation redraws the window at every frame, hidden or not.
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: page.w / 640
                            Repeater {
                                model: 7
                                Rectangle {
                                    id: waveBar
                                    required property int index
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: page.w / 400
                                    radius: width / 2
                                    color: Theme.chatBadge
                                    height: page.w / 200
                                    SequentialAnimation on height {
                                        objectName: "recordingWave"
                                        loops: Animation.Infinite
                                        running: recording.visible
                                        PauseAnimation { duration: waveBar.index * 70 }
                                        NumberAnimation { to: page.w / 70; duration: 260; easing.type: Easing.InOutSine }
                                        NumberAnimation { to: page.w / 200; duration: 260; easing.type: Easing.InOutSine }
                                        PauseAnimation { duration: (6 - waveBar.index) * 70 }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: fieldBox
                anchors.verticalCenter: parent.verticalCenter
                width: barRow.width - start.width - ends.width - 2 * barRow.spacing
                height: Math.min(Math.max(field.implicitHeight, page.w / 28), page.w / 10)
                radius: page.w / 120
                color: Theme.background
                ScrollView {
                    anchors.fill: parent
                    TextArea {
                        id: field
                        objectName: "messageField"
                        wrapMode: TextEdit.Wrap
                        readOnly: page.fieldLocked
                        placeholderText: page.fieldLocked ? "" : Translation.t("Write Message")
                        Accessible.name: Translation.t("Write Message")
                        font.pixelSize: page.w / 100
                        font.family: AppShell.fontFor(text)
                        color: Theme.textDark
                        background: null
                        activeFocusOnTab: true
                    }
                }
            }

            Row {
                id: ends
                anchors.verticalCenter: parent.verticalCenter
                spacing: page.w / 200
                RecordButton {
                    objectName: "recordButton"
                    controller: page.controller
                    size: page.w / 32
                    visible: !page.filesPicked
                }
                ChatButton {
                    objectName: "sendButton"
                    width: page.w / 32
                    height: width
                    text: Translation.t("Send message")
                    contentItem: AppIcon {
                        asset: "assets/images/sendmes.svg"
                        vector: true
                        mirrorInRtl: true
                    }
                    onActivated: page.sendNow()
                }
            }
        }
    }
}
