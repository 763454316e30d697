#pragma once

#include <QString>

// The kinds of item a student can put in the cart, by the code the pages pass
// around, and the word "cart/add" and "cart/remove" send for each.
namespace catalogue {

enum ItemType : int {
    Package = 0,
    Course = 1,
    SubCourse = 2, // also a single printed note, by its own id
    Lecture = 3,
    Notes = 4, // every printed note of a course, by the course id
    Attendance = 5,
    SubAttendance = 6,
    GoldenAttendance = 9,
};

struct ItemTypeRow
{
    int code;
    const char *cartWord;
    // The item whose card shows the mark: an attendance option marks its course.
    int markedAs;
};

// One row per type; a code not listed is a lecture ("ClassCourse").
const ItemTypeRow &itemType(int code);
QString cartWord(int code);
// The type whose cards carry the in-cart mark of an item of this code.
int markedType(int code);
// The type of a favourites kind ("course", "sub_course", "lecture"); -1 for any other.
int favouriteType(const QString &kind);

} // namespace catalogue
