#pragma once

#include "models/CourseDetailsModels.h"
#include "models/HomeModels.h"
#include "models/SubCourseDetailsModels.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// What the buyable rows of a course's contents show and what a tap on their
// cart button does. Plain functions over the records, so the pages, the
// views and the tests all read the same rules. The maps are roles beside the
// records' own fields in the course page's lists, so their keys are none of
// the records' ("itemId", "title", "picture", "priceText").
namespace courserows {

// A row's price line.
struct PriceLine
{
    enum class Kind {
        Subscribed, // "Subscribed", green
        Amount,     // a pill with `amount`, maybe the struck price after it
        Free,       // "Free", orange
        Empty,      // an empty pill drawn transparent: the line keeps its height
        Hidden,     // "Not Available" drawn transparent: nothing seen, the space kept
    };
    Kind kind = Kind::Empty;
    QString amount;   // "8.00 KD"
    QString oldPrice; // struck: "10.00 KD", or "(8.00 KD)" beside "With Course"
    QString discount; // "(-20.00%)"
    bool withCourse = false;
    QVariantMap toMap() const;
};
QString kindName(PriceLine::Kind kind);

// The header row of a sub-course or of a service.
struct BlockRow
{
    qint64 id = 0;
    QString title; // in the UI language
    bool titleArabic = false;
    bool locked = false; // blocked or locked: the lock before the name
    PriceLine line;
    bool countShown = false;
    qint64 count = 0;
    bool cartShown = false;
    bool inCart = false;
    QString cartIcon;
    bool arrowVisible = true;
    QString help; // a service's description, for its help sheet
    QVariantMap toMap() const;
};

// What a cart tap does.
enum class Tap {
    Nothing,   // not even a rebuild
    Refresh,   // only the page's rebuild
    Remove,    // take it out, then the flag and the rebuild
    OpenSheet, // the attendance sheet; nothing is sent
    Add,       // put it in
};
QString tapName(Tap tap);

// A missing or unreadable price counts as 0.
bool priceIsZero(const std::optional<QString> &price);
// A shown amount: "12.50 KD"; a missing or unreadable price is 0.00.
QString amountText(const std::optional<QString> &price);
// A price held as a real number, in its shortest form with at least one decimal: 5 -> "5.0 KD".
QString realPriceText(double price);

BlockRow subCourseRow(const models::course_details::SubCourse &s, bool courseInCart, const QString &lang);
Tap subCourseTap(const models::course_details::SubCourse &s);

BlockRow serviceRow(const models::course_details::SubCourse &s, bool coursePurchased, const QString &lang);
Tap serviceTap(const models::course_details::SubCourse &s);

// The attendance card of a sub-course page and the "Sub-Course Services"
// block under a sub-course of the course page.
struct AttendanceCard
{
    bool subscribed = false;
    bool priceShown = false;
    QString price; // "5.0 KD"
    bool cartShown = false;
    bool inCart = false;
    QString cartIcon;
    QVariantMap toMap() const;
};
AttendanceCard subCourseAttendanceCard(const models::sub_course_details::SubCourse &s);
AttendanceCard subCourseServicesCard(double attendancePrice, qint64 isPurchasedAttendance, qint64 inCartFlag);
// The services block's button: nothing for a blocked or locked sub-course.
Tap subCourseServicesTap(qint64 locked, qint64 blocked, qint64 inCartFlag);

// Paper notes: the header and one row per note.
struct NotesHeader
{
    QString total; // "12.50 KD"
    bool countShown = false;
    qint64 count = 0;
    bool cartShown = false;
    bool allInCart = false;
    QString cartIcon;
    bool arrowUp = false;
    bool arrowVisible = false;
    QVariantMap toMap() const;
};
NotesHeader notesHeader(const models::course_details::CourseDetails &course, bool open);

struct NoteRow
{
    QString image;
    QString name; // the UI language's side, no fallback
    bool subscribed = false;
    bool free = false;
    QString price; // "12.50 KD"
    bool cartShown = false;
    bool inCart = false;
    QString cartIcon;
    QVariantMap toMap() const;
};
NoteRow noteRow(const models::home::Notes &note, const QString &lang);

// The attendance option row of a bought course (`AttendanceWidget`).
struct AttendanceOption
{
    QString name;
    bool nameArabic = false;
    PriceLine line;
    bool upgradeShown = false;
    QString upgradeIcon;
    QString helpKey;
    QString type; // "Attendance" or "GoldenAttendance"
    QVariantMap toMap() const;
};
AttendanceOption attendanceOption(const models::course_details::SubCourse &option, bool largeScreen,
                                  const QString &lang);

// The description block's figures and teacher.
struct Description
{
    QString subscribers;
    QString duration;
    QString terms;
    QString teacherName;
    QString teacherImage;
    qint64 teacherId = 0;
    QString html; // safe for a rich-text view
    QString font; // by an Arabic letter anywhere in the description
    QVariantMap toMap() const;
};
Description description(const models::course_details::CourseDetails &course, const QString &lang);

} // namespace courserows
