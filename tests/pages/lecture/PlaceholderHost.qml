import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// Test-only host of the course pages' loading placeholders, one at a time by `form`.
Control {
    id: page
    objectName: "placeholderHost"
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    property string form: "LectureTabsLoading"
    readonly property CourseController course: Registry.find("CourseController") as CourseController

    Component { id: courseForm; WindowsCourseDetailsLoading { width: 1280 - 32; height: 768 - 32 } }
    Component { id: subCourseForm; SubCourseDetailsLoading { width: 1280 - 64 } }
    Component { id: lectureForm; LectureDetailsLoading { width: 1280 - 64 } }
    Component { id: tabsForm; LectureTabsLoading { width: 1280 / 2.75; course: Registry.find("CourseController") as CourseController } }
    Component { id: commentsForm; LectureDescriptionCommentsLoading {} }

    // Not the contentItem: its ids would make a deferred assignment immediate.
    Item {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: Theme.background }
        Loader {
            objectName: "placeholder"
            x: page.form === "WindowsCourseDetailsLoading" ? 16 : 32
            y: page.form === "WindowsCourseDetailsLoading" ? 16 : 32
            sourceComponent: ({
                WindowsCourseDetailsLoading: courseForm,
                SubCourseDetailsLoading: subCourseForm,
                LectureDetailsLoading: lectureForm,
                LectureTabsLoading: tabsForm,
                LectureDescriptionCommentsLoading: commentsForm
            })[page.form]
        }
    }
}
