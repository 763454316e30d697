/*
 * Turns the record maps of the cards into texts and marks, and taps into navigation. Prices are
 * mostly read through one parser that tells a missing or unreadable amount from a number, and the
 * tests for strikes and percentages build on it, so they agree on what counts as a price. The taps
 * write ids and the way back into the shared constants, which the tree's pages read, and some
 * raise the tree's loading flag once the route has opened. The settings functions pack a card's
 * record into the arguments of its sheet.
 */
#include "teacher/course/tree/TeacherCardRules.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Money.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/sheets/ContentSheets.h"
#include "teacher/course/TeacherCourseLog.h"

#include <QDateTime>

namespace {
// A key that holds null counts as missing, just like an absent key, for which the map gives an
// invalid QVariant.
bool present(const QVariantMap &r, const char *key)
{
    const QVariant v = r.value(QLatin1String(key));
    return v.isValid() && !v.isNull();
}

QVariant value(const QVariantMap &r, const char *key) { return r.value(QLatin1String(key)); }

std::optional<Money> number(const QVariant &amount)
{
    if (!amount.isValid() || amount.isNull())
        return std::nullopt;
    // Parsing goes through the text form, so an amount held as a number and one held as a text
    // follow the same rule; blanks around it are ignored.
    return Money::parse(amount.toString().trimmed());
}

QString kd() { return translate(QStringLiteral("KD")); }

// Text that is no number also gives 0, as toInt() does, so callers cannot tell 0 from missing or
// unreadable.
int intOf(const QVariantMap &r, const char *key) { return present(r, key) ? value(r, key).toInt() : 0; }

// The ids a tap hands on; 0 for a missing one.
int idOf(const QVariantMap &r, const char *key = "id") { return intOf(r, key); }

// Both prices read as numbers (a missing discounted price too): otherwise no strike and no percentage.
bool readable(const QVariantMap &r)
{
    return number(value(r, "price"))
           && (!present(r, "price_after_discount") || number(value(r, "price_after_discount")));
}

void raiseTreeLoading()
{
    // Only looks the controller up and never creates one: without a live tree there is no flag to
    // raise.
    if (auto *tree = ControllerRegistry::instance().findOrNull<CourseTeacherController>())
        tree->setIsLoading(true);
}
} // namespace

QString TeacherCardRules::twoDecimals(const QVariant &amount)
{
    if (!amount.isValid() || amount.isNull())
        return QStringLiteral("0.00");
    const auto m = number(amount);
    return m ? m->toTwoDecimals() : amount.toString();
}

bool TeacherCardRules::nonZero(const QVariant &amount)
{
    const auto m = number(amount);
    // The parsed amount is compared, not the text, so "0" and "0.00" are both zero; an unreadable
    // text is not counted as non-zero either.
    return m && m->fils() != 0;
}

QString TeacherCardRules::discountText(const QVariantMap &record)
{
    return QStringLiteral("(-") + twoDecimals(value(record, "discount_percentage")) + QStringLiteral("%)");
}

// ---- course card ----

QVariant TeacherCardRules::effectivePrice(const QVariantMap &record)
{
    const QVariant after = value(record, "price_after_discount");
    // With `price` "10", a discounted price of "7.5" wins, while "0", a missing value or an
    // unreadable text falls back to "10".
    return nonZero(after) ? after : value(record, "price");
}

QString TeacherCardRules::coursePriceBadge(const QVariantMap &course)
{
    return twoDecimals(effectivePrice(course)) + QLatin1Char(' ') + kd();
}

bool TeacherCardRules::courseShowsPercentage(const QVariantMap &course)
{
    return present(course, "price_after_discount") && nonZero(value(course, "discount_percentage")) && readable(course);
}

bool TeacherCardRules::courseShowsOldPrice(const QVariantMap &course)
{
    // With `price` "10", `price_after_discount` "0" and `discount_percentage` "25", the percentage
    // shows but nothing is struck, because the badge already shows 10.00 itself.
    return courseShowsPercentage(course) && nonZero(value(course, "price_after_discount"));
}

QString TeacherCardRules::courseOldPrice(const QVariantMap &course)
{
    return twoDecimals(value(course, "price")) + QStringLiteral(" KD");
}

// A text that is no number counts as pending too, since it reads as 0.
bool TeacherCardRules::isPending(const QVariantMap &course) { return intOf(course, "is_approved") == 0; }

QString TeacherCardRules::subscribersText(const QVariantMap &course)
{
    return QString::number(intOf(course, "subscribers_count"));
}

bool TeacherCardRules::showsHiddenMark(const QVariantMap &record, bool showSettings)
{
    // A missing `active` is an invalid QVariant, which differs from true, so such a record gets
    // the mark as well.
    return showSettings && value(record, "active") != QVariant(true);
}

QString TeacherCardRules::attendanceText(const QVariantMap &record)
{
    // The presence test comes first because toInt() would turn a missing value into 0 and hide the
    // text.
    const bool none = present(record, "has_attendance") && value(record, "has_attendance").toInt() == 0;
    return none ? QString() : translate(QStringLiteral("Has attendance"));
}

// ---- active class ----

QString TeacherCardRules::classStudents(const QVariantMap &activeClass)
{
    return QString::number(intOf(activeClass, "current_students_number")) + QLatin1Char(' ');
}

QString TeacherCardRules::classDate(const QVariantMap &activeClass)
{
    if (!present(activeClass, "date"))
        return {};
    const QString text = value(activeClass, "date").toString();
    // The first ten characters of an ISO text are its day, so "2024-03-05T23:30:00Z" gives 5 March
    // without any time zone shift. The whole text is parsed only when that part is no date, and if
    // both fail the result is empty.
    QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    if (!day.isValid())
        day = QDateTime::fromString(text, Qt::ISODateWithMs).date();
    return day.isValid() ? day.toString(constans().format()) : QString();
}

QString TeacherCardRules::classPriceBadge(const QVariantMap &activeClass)
{
    return twoDecimals(value(activeClass, "price")) + QStringLiteral(" KD");
}

// ---- sub-course card ----

QString TeacherCardRules::subCoursePriceBadge(const QVariantMap &subCourse)
{
    return twoDecimals(effectivePrice(subCourse)) + kd();
}

bool TeacherCardRules::subCourseShowsDiscount(const QVariantMap &subCourse)
{
    // Does not look at `discount_percentage`, unlike the course card: `price` "6" with a
    // discounted price of "4.50" is enough. Both must parse, or the sent text would be struck as
    // if it were an amount.
    return nonZero(value(subCourse, "price_after_discount")) && readable(subCourse);
}

QString TeacherCardRules::subCourseOldPrice(const QVariantMap &subCourse)
{
    return twoDecimals(value(subCourse, "price")) + kd();
}

// The card's record holds a count under `lectures`; a list there would read as 0.
int TeacherCardRules::lecturesCount(const QVariantMap &subCourse) { return intOf(subCourse, "lectures"); }

// ---- service card ----

QString TeacherCardRules::servicePriceBadge(const QVariantMap &service)
{
    return twoDecimals(value(service, "price")) + QLatin1Char(' ') + kd();
}

QString TeacherCardRules::serviceWithCourse(const QVariantMap &service)
{
    const QVariant after = value(service, "price_after_discount");
    // Zero and unreadable texts end here. What passes is shown as sent, so "2" stays "2" and does
    // not become "2.00".
    if (!nonZero(after))
        return {};
    return QStringLiteral("(") + after.toString() + QStringLiteral(" KD") + translate(QStringLiteral(" With Course )"));
}

// ---- lecture card ----

QString TeacherCardRules::lecturePriceBadge(const QVariantMap &lecture)
{
    return value(lecture, "price").toString() + QStringLiteral(" KD");
}

QString TeacherCardRules::notesText(const QVariantMap &lecture)
{
    return QString::number(intOf(lecture, "notes")) + translate(QStringLiteral("Notes"));
}

// ---- taps ----

bool TeacherCardRules::openCourse(const QVariantMap &course, bool onTeacherHome)
{
    // Stored before navigating, because the course page reads it to choose the target of its first
    // crumb.
    constans().setTeacherTreeFromHome(onTeacherHome);
    if (!Router::instance().toNamed(routes::detailsCourse, {{QStringLiteral("id"), idOf(course)}}))
        return false;
    // Comes after the navigation: the opened page's loads lower the flag, so raising it for a
    // refused route would leave the tree loading with nothing to end it.
    raiseTreeLoading();
    return true;
}

bool TeacherCardRules::openActiveClass(const QVariantMap &activeClass, bool onTeacherHome, bool showSettings)
{
    constans().setTeacherTreeFromHome(onTeacherHome);
    // The list is positional: the id first, then whether settings show.
    return Router::instance().toNamed(routes::activeClassDetails,
                                      {{QStringLiteral("arguments"), QVariantList{idOf(activeClass), showSettings}}});
}

bool TeacherCardRules::openSubCourse(const QVariantMap &subCourse)
{
    if (!Router::instance().toNamed(routes::detailsSubCourse, {{QStringLiteral("id"), idOf(subCourse)}}))
        return false;
    // Written only once the route has opened, so a refused tap keeps the course held before. The
    // sub-course's own id travels as the route argument.
    constans().setTeacherCourseId(idOf(subCourse, "course_id"));
    raiseTreeLoading();
    return true;
}

bool TeacherCardRules::openLecture(const QVariantMap &lecture)
{
    // Here the three ids are written before navigating, so the lecture page can read its place in
    // the tree while it is built; they stay written even if the route is refused. No loading flag
    // is raised.
    Constans &c = constans();
    c.setTeacherCourseId(idOf(lecture, "course_id"));
    c.setTeacherSubCourseId(idOf(lecture, "sub_course_id"));
    c.setTeacherLectureId(idOf(lecture));
    return Router::instance().toNamed(routes::detailsLecture, {{QStringLiteral("id"), idOf(lecture)}});
}

bool TeacherCardRules::openFound(const QVariantMap &record, int card)
{
    // A value other than LectureCard and SubCourseCard, ServiceCard included, leads to the course
    // page.
    const QLatin1StringView route = card == LectureCard     ? routes::detailsLecture
                                    : card == SubCourseCard ? routes::detailsSubCourse
                                                            : routes::detailsCourse;
    constans().setTeacherTreeFromHome(true);
    if (!Router::instance().toNamed(route, {{QStringLiteral("id"), idOf(record)}}))
        return false;
    raiseTreeLoading();
    return true;
}

// `index` is used for sub-courses, services and lectures, and `inCurrentCourses` for courses only.
// The order inside the positional list matters, as its entries carry no names.
QVariantMap TeacherCardRules::settingsArguments(int card, const QVariantMap &record, int index, bool inCurrentCourses)
{
    const bool visible = value(record, "active").toBool();
    const int id = idOf(record);
    QVariantList positional;
    QVariantMap named;
    switch (card) {
    case CourseCard:
        positional = {visible, id, QString(ItemTypeWords::course)};
        named = {{QStringLiteral("currentCourse"), inCurrentCourses}, {QStringLiteral("coursesData"), record}};
        break;
    // An active class is passed as visible whatever its record's `active` says, and has no named
    // arguments.
    case ActiveClassCard: positional = {true, id, QString(ItemTypeWords::activeCourse)}; break;
    // Terms and services are both sub-courses to the sheet, so they share the word and the
    // record's name.
    case SubCourseCard:
    case ServiceCard:
        positional = {visible, id, QString(ItemTypeWords::subCourse)};
        named = {{QStringLiteral("subCoursesData"), record}, {QStringLiteral("i"), index}};
        break;
    case LectureCard:
        positional = {visible, id, QString(ItemTypeWords::classCourse)};
        named = {{QStringLiteral("lectureData"), record}, {QStringLiteral("i"), index}};
        break;
    // An unknown card gives an empty map, without the two keys the other cases fill.
    default: return {};
    }
    return {{QStringLiteral("positional"), positional}, {QStringLiteral("named"), named}};
}

void TeacherCardRules::openSettings(int card, const QVariantMap &record, int index, bool inCurrentCourses)
{
    SettingBottomSheetState::open(settingsArguments(card, record, index, inCurrentCourses));
}
