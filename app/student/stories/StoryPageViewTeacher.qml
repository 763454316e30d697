import QtQuick
import Pexa.Student.Stories

// The teacher's story pages: the groups of the teacher home, each page ending
// the pages when its group has played to its end.
StoryPageView {
    objectName: "storyPageViewTeacher"
    teacher: true
    itemSource: Qt.resolvedUrl("StoryPageViewTeacherItem.qml")
}
