#pragma once

#include "models/CartModels.h"

#include <QMap>
#include <QVariantList>
#include <QVariantMap>

// What each cart row shows and sends, decided from the typed records: the
// cart page's lists carry these maps as roles beside the records' own fields
// (so their keys are none of the records': "itemId", "title", "totalText", ...),
// and the rows pass the codes back. The records' own maps leave out fields
// their writers skip (in_cart of a service, a course's options and paid,
// total_note_price, in_cart_attendance), so the rows never read those.
namespace cartrows {

// The item type codes of the cart requests.
enum Code { Course = 1, SubCourse = 2, Lecture = 3, Attendance = 5, SubAttendance = 6, GoldenAttendance = 9 };

// Discounted: an after-discount price is given and the percentage reads as a
// number other than 0.
bool discounted(const std::optional<QString> &priceAfterDiscount, const std::optional<QString> &percentage);

QString coursePill(const models::cart::Course &c);
QString subCoursePill(const models::course_details::SubCourse &s);
QString lecturePill(const models::cart::Lecture &l);
// The amount of a notes item, in the shown-price form (7.5 -> "7.50", 7.125 stays).
QString notePill(const models::home::Notes &n);

// The code and id an attendance option sends: plain (id 0) 5 and golden (id -1)
// 9 whatever their place; other ids by place (first 5, else 9). Always the course id.
int optionCode(const models::cart::Service &option, int position);
// An add-on: id 0 -> 5, -1 -> 9 (both with the course id), other -> 2 with its own id.
int addOnCode(const models::cart::Service &addOn);
qint64 addOnSentId(const models::cart::Service &addOn, qint64 courseId);
bool addOnChangeable(const models::cart::Service &addOn);
// Add-on rows a course shows: ids 0 and -1 only when it has exactly one option.
bool addOnShown(const models::cart::Service &addOn, const models::cart::Course &c);
// The help of an attendance entry: the plain or golden text, else its description.
QString helpText(const models::cart::Service &s);

QString subscriptionsText(const models::cart::Course &c);
QString installmentText(const std::optional<QString> &paid, const std::optional<qint64> &orderId);

QVariantMap courseRow(const models::cart::Course &c, int position, const QMap<int, int> &selectedAttendance);
QVariantMap subCourseRow(const models::course_details::SubCourse &s);
QVariantMap lectureRow(const models::cart::Lecture &l);
QVariantMap serviceRow(const models::cart::Service &s);
QVariantMap noteRow(const models::home::Notes &n);
QVariantMap debtRow(const models::cart::Debt &d);

} // namespace cartrows
