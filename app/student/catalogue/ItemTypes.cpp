/*
 * Maps item codes to their cart word and to the type whose cards carry the mark, all from one
 * constant table.
 */
#include "student/catalogue/ItemTypes.h"

#include <array>

namespace catalogue {
namespace {
constexpr std::array kTypes{
    ItemTypeRow{Package, "Package", Package},
    ItemTypeRow{Course, "Course", Course},
    ItemTypeRow{SubCourse, "SubCourse", SubCourse},
    ItemTypeRow{Lecture, "ClassCourse", Lecture},
    ItemTypeRow{Notes, "Notes", Notes},
    ItemTypeRow{Attendance, "Attendance", Course},
    ItemTypeRow{SubAttendance, "SubAttendance", SubAttendance},
    ItemTypeRow{GoldenAttendance, "GoldenAttendance", Course},
};
} // namespace

const ItemTypeRow &itemType(int code)
{
    // Searched by code, not indexed: code 9 sits at position 7.
    for (const ItemTypeRow &row : kTypes)
        if (row.code == code)
            return row;
    // Position 3 must stay the Lecture row; an unlisted code such as 7 gets "ClassCourse" and
    // marks as 3.
    return kTypes[3];
}

QString cartWord(int code) { return QString::fromLatin1(itemType(code).cartWord); }

int markedType(int code) { return itemType(code).markedAs; }

int favouriteType(const QString &kind)
{
    if (kind == QLatin1String("course"))
        return Course;
    if (kind == QLatin1String("sub_course"))
        return SubCourse;
    if (kind == QLatin1String("lecture"))
        return Lecture;
    return -1;
}

} // namespace catalogue
