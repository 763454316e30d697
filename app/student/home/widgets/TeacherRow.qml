import QtQuick
import Pexa.Student.Home

// A teacher box as the delegate of a list of teachers: the roles it shows. The
// id ("id" names the object in QML) is read from the row once: a row with
// another id is a new row.
Item {
    id: cell
    required property int index
    required property var first_name
    required property var last_name
    required property var image
    required property var second_category_name
    required property var is_following
    // The list model the row is in.
    property var rows: null
    property int count: 0
    property bool fromHome: false
    property string title: ""
    readonly property alias box: box
    signal changed()

    implicitWidth: box.width
    implicitHeight: box.height

    HomeTeacherBox {
        id: box
        anchors.centerIn: parent
        teacherId: cell.rows && cell.index >= 0 ? cell.rows.get(cell.index).id || 0 : 0
        firstName: cell.first_name || ""
        lastName: cell.last_name || ""
        photo: cell.image || ""
        secondCategoryName: cell.second_category_name
        isFollowing: cell.is_following === 1
        count: cell.count
        fromHome: cell.fromHome
        title: cell.title
        onChanged: cell.changed()
    }
}
