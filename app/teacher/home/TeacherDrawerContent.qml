import QtQuick
import Pexa.Teacher.Billing

// The teacher home's side panel, made when `wanted` turns on: in the background,
// or at once when `now` (it opens before that). Its own file without bound
// components: Qt 6.4 makes no inline component of a bound file in a Loader.
Loader {
    property bool wanted: false
    property bool now: false
    active: wanted || now
    asynchronous: !now
    sourceComponent: Component {
        DrawerPageTeacher { focus: true }
    }
}
