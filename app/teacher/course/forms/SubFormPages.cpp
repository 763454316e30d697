/*
 * Drives the term and lecture forms, whose field texts, dates and errors are held in one shared
 * NewCourseController. Each page reads its route arguments first; start() then empties the fields
 * it uses and, in edit mode, fills them from the record. While the user types or picks, the term
 * page keeps prices and dates consistent. Saving hands over to the controller's create or edit
 * coroutines, which validate, send and navigate.
 */
#include "teacher/course/forms/SubFormPages.h"

#include "core/router/RouteNames.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/forms/CourseFormRules.h"
#include "teacher/course/tree/TeacherTreeRules.h"

using namespace courseform;

namespace subforms {
QString shownDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString sentDate(const QDate &date)
{
    // Midnight is added as fixed text, so no time zone conversion can shift the day.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : QString();
}
} // namespace subforms

// ---- the term form ----

NewSubCourseState::NewSubCourseState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<NewCourseController>())
{}

void NewSubCourseState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    // A missing "isNew" counts as new mode, and then no record is read, so m_subCourse stays
    // empty.
    m_isNew = arguments.value(QStringLiteral("isNew"), true).toBool();
    m_courseId = arguments.value(QStringLiteral("courseId")).toInt();
    m_courseName = arguments.value(QStringLiteral("courseName")).toString();
    m_subCourse = {};
    if (!m_isNew)
        m_subCourse = courseform::recordFrom<models::teacher::SubCourses>(
            arguments.value(QStringLiteral("subCoursesData")), "term");
    Q_EMIT argumentsChanged();
}

QString NewSubCourseState::title() const
{
    return translate(m_isNew ? QStringLiteral("New Term") : QStringLiteral("Edit Term"));
}

QStringList NewSubCourseState::crumbLabels() const
{
    return {translate(QStringLiteral("My Courses")), TeacherTreeRules::shortName(m_courseName),
            translate(QStringLiteral("New Term"))};
}

QVariantList NewSubCourseState::crumbTargets() const
{
    // Targets pair with crumbLabels() by position, so both lists must keep the same length and
    // order.
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::detailsCourse),
            QString(routes::newSubCourse)};
}

void NewSubCourseState::setIsFree(bool on)
{
    if (m_isFree == on)
        return;
    m_isFree = on;
    Q_EMIT isFreeChanged();
}

void NewSubCourseState::start()
{
    if (!m_controller)
        return;
    // The flag drops before the fill. A record with a zero price raises it again only if
    // priceEdited() is called with that price.
    setIsFree(false);
    m_controller->clearCourseData();
    m_controller->setIsLoading(false);
    if (!m_isNew)
        m_controller->fillSubCourseData(m_subCourse);
}

void NewSubCourseState::priceEdited(const QString &text)
{
    const QString kept = moneyInput(text);
    m_controller->setPriceController(kept);
    // If moneyInput changed the text or left nothing, the free flag and the dependent fields stay
    // untouched; only text that it returns unchanged goes on to the price rule.
    if (kept.isEmpty() || kept != text)
        return;
    switch (readPrice(kept)) {
    case PriceReading::Free:
        // A free term loses its discount and attendance values. Unlike the course form, it keeps
        // isChecked, which here marks a service.
        setIsFree(true);
        m_controller->setPriceAfterDiscountController({});
        m_controller->setAttendancePriceController({});
        m_controller->setHasAttendance(false);
        break;
    case PriceReading::Paid: setIsFree(false); break;
    case PriceReading::Unread: break;
    }
}

void NewSubCourseState::discountEdited(const QString &text)
{
    m_controller->setPriceAfterDiscountController(moneyInput(text));
}

void NewSubCourseState::attendancePriceEdited(const QString &text)
{
    m_controller->setAttendancePriceController(moneyInput(text));
}

QVariantMap NewSubCourseState::wheelsDate(bool start) const
{
    const QDateTime held = start ? m_controller->startDate() : m_controller->endDate();
    if (!held.isValid())
        return {};
    const QDate d = held.date();
    return {{QStringLiteral("year"), d.year()}, {QStringLiteral("month"), d.month()}, {QStringLiteral("day"), d.day()}};
}

bool NewSubCourseState::datePicked(bool start, int year, int month, int day)
{
    // The wheels can be set to a day that does not exist, such as 2024-02-30; QDate marks it
    // invalid and it is dropped without a message.
    const QDate picked(year, month, day);
    if (!picked.isValid())
        return false;
    // Calendar days compare: a time of day left on either date must not let an equal day pass.
    const QDate other = (start ? m_controller->endDate() : m_controller->startDate()).date();
    // With no other date yet, any valid day passes. With an end of 2024-05-03, a start of
    // 2024-05-02 passes, while 2024-05-03 is refused because the order is strict.
    const bool inOrder = !other.isValid() || (start ? picked < other : picked > other);
    if (!inOrder) {
        showCustomSnackBar(translate(QStringLiteral("End Date have to be Greater than Start Date")));
        return false;
    }
    // The date and its shown text must change together: validation tests the text, while the
    // request is built from the date.
    if (start) {
        m_controller->setStartDate(picked.startOfDay());
        m_controller->setStartDateController(subforms::shownDate(picked));
    } else {
        m_controller->setEndDate(picked.startOfDay());
        m_controller->setEndDateController(subforms::shownDate(picked));
    }
    return true;
}

void NewSubCourseState::readEditors()
{
    if (m_controller)
        m_controller->readEditors();
}

void NewSubCourseState::save()
{
    NewCourseController *c = m_controller;
    if (!c || !c->subCourseValidate(!m_isFree))
        return;
    const bool service = c->isChecked();
    const QString discount = c->priceAfterDiscountController();
    // Stops the save only when both amounts can be read and the second is larger: 120 against a
    // price of 100 is refused, 100 against 100 passes this test.
    const auto second = amount(discount);
    const auto price = amount(c->priceController());
    if (!discount.isEmpty() && second && price && *second > *price) {
        showCustomSnackBar(translate(service ? QStringLiteral("Price Within Course cannot be more than Price Without "
                                                              "Course")
                                             : QStringLiteral("Price After Discount cannot be more than Price")));
        return;
    }
    // Only a service must have a description, in either language. The editors are read first
    // because the test looks at the controller's texts.
    if (service) {
        c->readEditors();
        if (c->descriptionEnController().isEmpty() && c->descriptionArController().isEmpty()) {
            showCustomSnackBar(translate(QStringLiteral("Description Fields is required")));
            return;
        }
    }
    // The two calls take different ids: a new term needs its parent course, an update needs the
    // term itself. Both run subCourseValidate again before sending.
    if (m_isNew)
        detach(c->createSubCourse(m_courseId, !m_isFree), lcTeacherCourse, "term create", Report::Message);
    else
        detach(c->editSubCourse(int(m_subCourse.id.value_or(0)), !m_isFree), lcTeacherCourse, "term update",
               Report::Message);
}

// ---- the lecture form ----

NewLectureState::NewLectureState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<NewCourseController>())
{}

void NewLectureState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    // As in the term form, a missing "isNew" means a new lecture and leaves the record empty.
    m_isNew = arguments.value(QStringLiteral("isNew"), true).toBool();
    m_subCourseId = arguments.value(QStringLiteral("subCourseId")).toInt();
    m_courseName = arguments.value(QStringLiteral("courseName")).toString();
    m_subCourseName = arguments.value(QStringLiteral("subCourseName")).toString();
    m_lecture = {};
    if (!m_isNew)
        m_lecture = courseform::recordFrom<models::teacher::Lectures>(arguments.value(QStringLiteral("lectureData")),
                                                                      "lecture");
    Q_EMIT argumentsChanged();
}

QString NewLectureState::title() const
{
    return translate(m_isNew ? QStringLiteral("New Lecture") : QStringLiteral("Edit Lecture"));
}

QStringList NewLectureState::crumbLabels() const
{
    return {translate(QStringLiteral("My Courses")), TeacherTreeRules::shortName(m_courseName), m_subCourseName,
            translate(QStringLiteral("New Lecture"))};
}

QVariantList NewLectureState::crumbTargets() const
{
    // Four targets for the four labels of crumbLabels(), matched by position.
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::detailsCourse),
            QString(routes::detailsSubCourse), QString(routes::newLectureCourse)};
}

void NewLectureState::start()
{
    if (!m_controller)
        return;
    // Only the names, the price and their errors are reset, as these are what the lecture form
    // validates and sends; the controller's other fields keep their values. The loop needs setters
    // of one signature, since their pointers share a single list.
    for (const auto clear : {&NewCourseController::setSubNameEnController, &NewCourseController::setSubNameArController,
                             &NewCourseController::setPriceController, &NewCourseController::setNameEnError,
                             &NewCourseController::setNameArError, &NewCourseController::setPriceError})
        (m_controller->*clear)(QString());
    if (!m_isNew)
        m_controller->fillLectureData(m_lecture);
}

void NewLectureState::save()
{
    NewCourseController *c = m_controller;
    if (!c)
        return;
    // No checks are made here: both coroutines validate first and set the field errors themselves.
    // The id is the parent term's for a new lecture and the lecture's own for an update.
    if (m_isNew)
        detach(c->createLecture(m_subCourseId), lcTeacherCourse, "lecture create", Report::Message);
    else
        detach(c->editLecture(int(m_lecture.id.value_or(0))), lcTeacherCourse, "lecture update", Report::Message);
}
