import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// One lecture's row, the delegate of a list of lectures with the roles of
// courseblocks::lectureRoles (a block of the course page) or of the
// favourites' lecture roles. The course layout numbers it and shows its pill,
// notes, duration, lock and cart button; the favourites layout is a card with
// the heart that opens the lecture inside its course page.
Item {
    id: item
    readonly property real w: AppShell.width
    required property int index
    required property int itemId
    required property string number
    required property bool arrowMirrored
    required property string title
    required property bool titleArabic
    required property bool featured
    required property string feather
    required property string pill
    required property string amount
    required property bool notesShown
    required property string notes
    required property string durationText
    required property bool locked
    required property bool cartShown
    required property bool inCart
    required property string cartIcon
    required property bool lastGap
    required property bool divider
    required property var course_id
    required property var sub_course_id
    // The list model the row is in: a tap hands its record to the row's state.
    property var rows: null
    // The favourites page's short form: its layout, its cart flag and its origin mark.
    property bool fromFav: false
    property bool favoritesLayout: fromFav
    property bool inFavorites: fromFav
    property bool markOrigin: fromFav
    property bool isService: false
    property int parentPosition: -1
    readonly property LectureRow row: state
    signal changed()

    // The record as the list holds it now, for a tap.
    function take() {
        state.lecture = item.rows ? item.rows.get(item.index) : ({})
    }

    LectureRow {
        id: state
        favoritesLayout: item.favoritesLayout
        inFavorites: item.inFavorites
        markOrigin: item.markOrigin
        isService: item.isService
        lectureCourseId: item.fromFav ? (item.course_id ?? 0) : 0
        lectureSubCourseId: item.fromFav ? (item.sub_course_id ?? 0) : 0
        parentPosition: item.parentPosition
        onChanged: item.changed()
        onHeartToggled: {
            const heart = heartLoader.item
            if (heart)
                heart["play"]()
        }
    }

    implicitWidth: favoritesLayout ? w / 1.39 : w / 1.84
    implicitHeight: favoritesLayout ? card.height : courseRow.implicitHeight

    // ---- course layout ----
    Column {
        id: courseRow
        visible: !item.favoritesLayout
        width: item.width
        Item { width: 1; height: item.featured ? item.w / 256 : 0 }
        Item {
            width: parent.width
            height: line.implicitHeight + item.w / 64
            Image {
                objectName: "goldenBackground"
                visible: item.featured
                anchors.fill: parent
                source: visible ? "qrc:/assets/images/golden_lec_win.svg" : ""
                fillMode: Image.Stretch
            }
            AppIcon {
                objectName: "feather"
                visible: item.featured
                y: 2
                x: item.LayoutMirroring.enabled ? 21 : parent.width - width - 21
                width: item.w / 40
                height: width
                asset: item.feather
                vector: true
            }
            RowLayout {
                id: line
                anchors.fill: parent
                anchors.leftMargin: item.w / 64
                // The feather sits in the end corner: the cart button stays clear of it.
                anchors.rightMargin: item.featured ? item.w / 64 + item.w / 40 : item.w / 64
                spacing: item.w / 128
                Row {
                    visible: item.number !== ""
                    spacing: item.w / 256
                    Label {
                        objectName: "lectureNumber"
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.number
                        color: Theme.textDarkGrey
                        font.pixelSize: item.w / 106.6
                        font.weight: Font.Medium
                    }
                    AppIcon {
                        id: numberArrow
                        objectName: "lectureArrow"
                        anchors.verticalCenter: parent.verticalCenter
                        width: item.w / 120.1
                        height: item.w / 120.1
                        asset: "assets/images/lecture_arrow.svg"
                        vector: true
                        transform: Scale {
                            origin.x: numberArrow.width / 2
                            xScale: item.arrowMirrored ? -1 : 1
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: item.w / 256
                    Label {
                        objectName: "lectureName"
                        Layout.fillWidth: true
                        text: item.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.textDarkGrey
                        font.family: item.titleArabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily
                        font.pixelSize: item.w / 80
                        font.weight: Font.Medium
                    }
                    RowLayout {
                        spacing: item.w / 128
                        Rectangle {
                            objectName: "statusPill"
                            readonly property string kind: item.pill || "empty"
                            opacity: kind === "empty" ? 0 : 1
                            LayoutMirroring.enabled: false
                            Layout.preferredWidth: pillText.implicitWidth + item.w / 64
                            Layout.preferredHeight: pillText.implicitHeight + item.w / 320
                            radius: 25
                            gradient: item.featured ? featuredGradient : null
                            color: Theme.blockPill
                            Gradient {
                                id: featuredGradient
                                GradientStop { position: 0; color: Theme.blockFeaturedTop }
                                GradientStop { position: 1; color: Theme.blockFeaturedBottom }
                            }
                            Label {
                                id: pillText
                                objectName: "pillText"
                                anchors.centerIn: parent
                                text: parent.kind === "subscribed" ? Translation.t("Subscribed")
                                    : parent.kind === "free" ? Translation.t("Free")
                                    : parent.kind === "amount" ? "\u200E" + item.amount : " "
                                color: item.featured ? Theme.text
                                     : parent.kind === "subscribed" ? Theme.subscribed
                                     : parent.kind === "free" ? Theme.primary : Theme.text
                                font.family: parent.kind === "amount" ? AppShell.latinFontFamily : AppShell.fontFamily
                                font.pixelSize: item.w / 91.4
                                font.weight: parent.kind === "free" ? Font.Medium : Font.Bold
                                font.letterSpacing: AppShell.language === "ar" ? 0 : 0.28
                            }
                        }
                        AppIcon {
                            visible: item.notesShown
                            Layout.preferredWidth: item.w / 106.6
                            Layout.preferredHeight: item.w / 106.6
                            asset: "assets/images/new_note_icon.svg"
                            vector: true
                            tint: item.featured ? Theme.textDarkGrey : Theme.blockMuted
                        }
                        Label {
                            objectName: "notesCount"
                            visible: item.notesShown
                            text: item.notes
                            color: item.featured ? Theme.textDarkGrey : Theme.blockMuted
                            font.pixelSize: item.w / 106.6
                            font.weight: Font.Medium
                        }
                        AppIcon {
                            Layout.preferredWidth: item.w / 106.6
                            Layout.preferredHeight: item.w / 106.6
                            asset: "assets/images/new_duration.svg"
                            vector: true
                            tint: item.featured ? Theme.textDarkGrey : Theme.blockMuted
                        }
                        Label {
                            objectName: "lectureDuration"
                            text: "\u200E" + item.durationText
                            color: item.featured ? Theme.textDarkGrey : Theme.blockMuted
                            font.pixelSize: item.w / 106.6
                            font.weight: Font.Medium
                        }
                    }
                }
                AppIcon {
                    objectName: "lockIcon"
                    visible: item.locked
                    Layout.preferredWidth: item.w / 85.3
                    Layout.preferredHeight: item.w / 85.3
                    asset: "assets/images/lockIcon.svg"
                    vector: true
                    tint: Theme.textDarkGrey
                }
                IconButton {
                    objectName: "lectureCart"
                    visible: !item.favoritesLayout && item.cartShown
                    Layout.preferredWidth: item.w / 65.3
                    Layout.preferredHeight: item.w / 65.3
                    // Says which lecture: a course page lists many.
                    text: CoursePageRules.cartAction(item.inCart, item.title, "remove", "Add To Cart")
                    asset: item.cartIcon
                    vector: true
                    tint: Theme.primary
                    onClicked: { item.take(); state.tapCart() }
                }
            }
        }
        Item { objectName: "lastGap"; width: 1; height: item.lastGap ? 2 : 0 }
        Item { width: 1; height: item.featured ? item.w / 256 : 0 }
        Rectangle {
            objectName: "lectureDivider"
            visible: item.divider
            x: item.w / 42.6
            width: parent.width - 2 * item.w / 42.6
            height: 1
            color: Theme.contentLine
        }
    }

    // ---- favourites layout ----
    Rectangle {
        id: card
        visible: item.favoritesLayout
        width: item.width
        height: Math.max(cardRow.implicitHeight + item.w / 64, item.w / 16)
        radius: 20
        color: Theme.background
        border.color: Theme.contentLine

        Tappable {
            objectName: "openLecture"
            anchors.fill: parent
            enabled: item.favoritesLayout
            text: item.title
            Accessible.name: text
            background: null
            contentItem: Item {}
            onClicked: { item.take(); state.openCourse() }
        }
        RowLayout {
            id: cardRow
            anchors.fill: parent
            anchors.leftMargin: item.w / 64
            anchors.rightMargin: item.w / 64
            spacing: item.w / 64
            ColumnLayout {
                Layout.preferredWidth: item.w / 2.3
                spacing: item.w / 256
                RowLayout {
                    spacing: item.w / 256
                    AppIcon {
                        visible: item.locked
                        Layout.preferredWidth: item.w / 45.7
                        Layout.preferredHeight: item.w / 45.7
                        asset: "assets/images/lockIcon.svg"
                        vector: true
                        tint: Theme.textDarkGrey
                    }
                    Label {
                        objectName: "favoriteLectureName"
                        Layout.maximumWidth: item.w / 2.3
                        text: item.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.text
                        font.family: item.titleArabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily
                        font.pixelSize: item.w / 71.1
                        font.weight: Font.Bold
                    }
                }
                Rectangle {
                    objectName: "favoriteStatus"
                    readonly property string kind: item.pill || "hidden"
                    readonly property bool subscribed: kind === "subscribed"
                    readonly property bool free: kind === "free"
                    opacity: kind === "hidden" ? 0 : 1
                    LayoutMirroring.enabled: false
                    Layout.preferredWidth: statusText.implicitWidth + item.w / 64
                    Layout.preferredHeight: statusText.implicitHeight + item.w / 320
                    radius: 25
                    color: Theme.blockPill
                    Label {
                        id: statusText
                        objectName: "pillText"
                        anchors.centerIn: parent
                        text: parent.kind === "subscribed" ? Translation.t("Subscribed")
                            : parent.kind === "free" ? Translation.t("Free")
                            : parent.kind === "amount" ? "\u200E" + item.amount
                            : Translation.t("Not Available")
                        color: parent.subscribed ? Theme.subscribed : parent.free ? Theme.primary : Theme.text
                        font.family: parent.kind === "amount" ? AppShell.latinFontFamily : AppShell.fontFamily
                        font.pixelSize: item.w / 80
                        font.weight: parent.kind === "free" ? Font.Medium : Font.Bold
                        font.letterSpacing: AppShell.language === "ar" ? 0 : 0.28
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: item.w / 256
                RowLayout {
                    spacing: item.w / 256
                    AppIcon {
                        Layout.preferredWidth: item.w / 71.1
                        Layout.preferredHeight: item.w / 71.1
                        asset: "assets/images/new_note_icon.svg"
                        vector: true
                        tint: Theme.text
                    }
                    Label {
                        objectName: "favoriteNotes"
                        text: item.notes
                        color: Theme.text
                        font.pixelSize: item.w / 71.1
                    }
                }
                RowLayout {
                    spacing: item.w / 256
                    AppIcon {
                        Layout.preferredWidth: item.w / 71.1
                        Layout.preferredHeight: item.w / 71.1
                        asset: "assets/images/new_duration.svg"
                        vector: true
                        tint: Theme.text
                    }
                    Label {
                        text: "\u200E" + item.durationText
                        color: Theme.text
                        font.pixelSize: item.w / 71.1
                    }
                }
            }
            ColumnLayout {
                spacing: item.w / 128
                // The heart player, made only for the favourites layout.
                Loader {
                    id: heartLoader
                    objectName: "heartLoader"
                    active: item.favoritesLayout
                    Layout.preferredWidth: item.w / 58.1 * 1.6
                    Layout.preferredHeight: item.w / 58.1 * 1.6
                    Component.onCompleted: setSource("qrc:/qt/qml/Pexa/Student/Course/widgets/HeartButton.qml",
                                                     { favorite: true, plate: item.w / 58.1 })
                    Connections {
                        target: heartLoader.item
                        ignoreUnknownSignals: true
                        function onClicked() { item.take(); state.tapHeart() }
                    }
                }
                IconButton {
                    objectName: "favoriteLectureCart"
                    visible: item.favoritesLayout && item.cartShown
                    Layout.preferredWidth: item.w / 58.1
                    Layout.preferredHeight: item.w / 58.1
                    // Says which lecture: a course page lists many.
                    text: CoursePageRules.cartAction(item.inCart, item.title, "remove", "Add To Cart")
                    asset: item.cartIcon
                    vector: true
                    tint: Theme.primary
                    onClicked: { item.take(); state.tapCart() }
                }
            }
        }
    }
}
