import QtQuick
import Pexa
import Pexa.Teacher.Home

// The side drawer's content of the teacher's home, made when `wanted` turns
// on: in the background, or at once when `now` (the drawer opens before that).
// Its own file without bound components: Qt 6.4 makes no inline component of
// a bound file in a Loader.
Loader {
    id: content
    property bool wanted: false
    property bool now: false
    signal navigated()
    active: wanted || now
    asynchronous: !now
    onLoaded: (item as TeacherDrawer).navigated.connect(content.navigated)
    sourceComponent: Component {
        TeacherDrawer {
            LayoutMirroring.enabled: AppShell.rightToLeft
            LayoutMirroring.childrenInherit: true
        }
    }
}
