import QtQuick
import Pexa.Student.Favorites

// A found or favourite teacher as the delegate of a list of them: the roles the
// row shows. The id ("id" names the object in QML) is read from the row once:
// a row with another id is a new row.
SearchTeacher {
    required property int index
    required property var first_name
    required property var last_name
    required property var image
    required property var second_category_name
    required property var is_following
    // The list model the row is in.
    property var rows: null

    teacherId: rows && index >= 0 ? rows.get(index).id || 0 : 0
    firstName: first_name || ""
    lastName: last_name || ""
    secondCategoryName: second_category_name
    photo: image || ""
    isFollowing: is_following === 1
}
