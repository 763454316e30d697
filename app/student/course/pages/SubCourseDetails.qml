pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The student's page of one sub-course: its crumbs back to the course, its
// attendance once bought, "no content" when it has nothing, the price bar
// while it is not bought.
Item {
    id: page
    objectName: "subCourseDetailsPage"
    focus: true
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property SubCourseDetailsFlow flow: pageFlow
    readonly property SubCourseDetailsState pageState: pageFlow.state
    readonly property CourseController course: pageState.course
    readonly property var details: course ? course.subCourseDetails : ({})
    readonly property var subCourse: details.sub_course ?? ({})
    readonly property bool loading: course === null || course.isLoading
    readonly property var parts: pageFlow.parts
    readonly property var crumbs: pageFlow.crumbs
    readonly property string title: subCourse.id !== undefined ? (subCourse.name ?? "") : ""

    SubCourseDetailsFlow {
        id: pageFlow
    }

    Component.onCompleted: {
        pageFlow.arguments = Router.pageArguments
        pageFlow.start()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Item {
        id: appBar
        objectName: "subCourseAppBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: pageFlow.fromNotification ? notificationBar.height : courseBar.height
        MyCusAppbarFromSubscribtion {
            id: notificationBar
            objectName: "fromNotificationBar"
            visible: pageFlow.fromNotification
            width: parent.width
            targets: [RouteNames.courseDetails, RouteNames.subCourseDetails]
            labels: page.crumbs
            title: page.title
        }
        MyCusAppbar {
            id: courseBar
            objectName: "fromCourseBar"
            visible: !pageFlow.fromNotification
            width: parent.width
            targets: [RouteNames.courseDetails, { page: RouteNames.subCourseDetails,
                                                  arguments: { subCourseId: page.subCourse.id ?? -1 } }]
            labels: page.crumbs
            title: page.title
            idCourses: Constans.currentCourseId
            withInit: true
            fromTeacher: false
        }
    }

    SubCourseDetailsLoading {
        objectName: "subCourseLoading"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: page.loading
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !page.loading
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            width: parent.width
            Item {
                width: 1
                height: page.h / 3
                visible: page.parts.noContent
            }
            Label {
                objectName: "noContent"
                width: parent.width
                visible: page.parts.noContent
                horizontalAlignment: Text.AlignHCenter
                text: Translation.t("no content")
                font.bold: true
                font.pixelSize: page.w / 70
                color: Theme.textDark
            }
            Item {
                width: 1
                height: page.w / 20
            }
            Column {
                objectName: "subCourseServicesPart"
                x: page.w / 32
                width: parent.width - page.w / 16
                visible: page.parts.services
                spacing: page.w / 128
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: Translation.t("Services")
                    font.bold: true
                    font.pixelSize: page.w / 70
                    color: Theme.textDark
                }
                AddOnsSubCourseWidget {
                    width: page.w / 3
                }
            }
            Item {
                width: 1
                height: page.w / 3
            }
        }
    }

    BottomFloatingWidget {
        id: priceBar
        objectName: "subCoursePriceBar"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: page.w / 64
        visible: page.parts.floatingBar
        isFavorite: page.pageState.isFavorite
        inCart: page.pageState.inCart
        itemType: "sub_course"
        isSubCourse: true
        onRefresh: {
            page.pageState.isFavorite = priceBar.barState.isFavorite
            page.pageState.inCart = priceBar.barState.inCart
        }
    }
}
