// The term and lecture forms' operations of NewCourseController.
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/forms/CourseFormRules.h"
#include "teacher/course/forms/NewCourseController.h"
#include "teacher/course/forms/SubFormPages.h"

#include <QPointer>

using namespace courseform;

namespace {
// The label is a translation key. An empty result means the value passed, which is how allPass()
// reads it.
QString required(const char *label, const QString &value)
{
    return Validator::validateValue(translate(QLatin1String(label)), value);
}

// Takes errors that are already computed, so one failing field does not keep the others from
// showing theirs.
bool allPass(std::initializer_list<QString> errors)
{
    for (const QString &e : errors)
        if (!e.isEmpty())
            return false;
    return true;
}

// The record under the reply's `data`; an unreadable one fails the save's follow-up.
template <class T>
T recordOf(const ApiReply &reply)
{
    // The throw leaves the calling coroutine before the tree or the route changes, although the
    // server has already accepted the save. The caller's scope guard still closes the overlay.
    auto read = reply.record<T>();
    if (!read.ok())
        throw models::ReadError(read.error);
    return std::move(*read.value);
}

// The overlay up and the save sent; the reply only when the server said yes (a
// refusal was told by the request). The caller takes the overlay down.
QCoro::Task<std::optional<ApiReply>> acceptedSave(QString path, JsonBody body)
{
    // QCoro tasks start when called, not when awaited, so the overlay is up as soon as this
    // function is called. Path and body are taken by value so that they live in the coroutine
    // through the wait.
    BotToastOverride();
    auto send = locator().get<NetworkService>().postwithtokenReply(std::move(path), std::move(body));
    auto reply = co_await std::move(send);
    // A missing reply and a refusal both come back as nullopt, so callers have a single failure
    // case: stop and leave the form open.
    if (!reply || !reply->succeeded())
        co_return std::nullopt;
    co_return reply;
}

CourseTeacherController *tree() { return ControllerRegistry::instance().ensure<CourseTeacherController>(); }
} // namespace

void NewCourseController::fillSubCourseData(const SubCourses &record)
{
    // Dates are cut to the calendar day and stored at its start. A missing date becomes an invalid
    // QDateTime, which wheelsDate() and subCourseBody() treat as none.
    const QDate start = record.startDate ? record.startDate->date() : QDate();
    const QDate end = record.endDate ? record.endDate->date() : QDate();
    setStartDate(start.isValid() ? start.startOfDay() : QDateTime());
    setEndDate(end.isValid() ? end.startOfDay() : QDateTime());
    setDescriptionEnController(record.description.en.value_or(QString()));
    setDescriptionArController(record.description.ar.value_or(QString()));
    setStartDateController(subforms::shownDate(start));
    setEndDateController(subforms::shownDate(end));
    setHasAttendance(record.hasAttendance.value_or(0) == 1);
    setAttendancePriceController(record.attendancePrice);
    setSubNameEnController(record.name.en.value_or(QString()));
    setSubNameArController(record.name.ar.value_or(QString()));
    setPriceController(record.price.value_or(QString()));
    // A discount of "0", or one that cannot be read, shows as an empty field. A record without any
    // discount leaves the field alone, so it must have been emptied before this call.
    if (record.priceAfterDiscount) {
        const auto value = amount(*record.priceAfterDiscount);
        setPriceAfterDiscountController(value && *value > 0 ? *record.priceAfterDiscount : QString());
    }
    // Only an explicit false makes the term a service; a record without the value counts as a
    // normal term.
    setIsChecked(record.isOnline == std::optional<bool>(false));
    // The editors load from the description texts, so this must follow the setters above.
    m_descriptionEnEditor.setHtml(descriptionEnController());
    m_descriptionArEditor.setHtml(descriptionArController());
}

bool NewCourseController::subCourseValidate(bool discountShown)
{
    const bool service = isChecked();
    // One language is enough: with an Arabic name given, the English one may be empty. With both
    // empty, both fields show an error.
    setNameEnError(subNameArController().isEmpty() ? required("Term Name", subNameEnController()) : QString());
    setNameArError(subNameEnController().isEmpty() ? required("Arabic Term name", subNameArController()) : QString());
    setPriceError(courseform::priceError(priceController()));
    // A hidden discount field gets no error, so it cannot block the save unseen. Service mode
    // changes only the wording.
    setDiscountError(
        discountShown ? courseform::discountError(priceAfterDiscountController(), priceController(),
                                                  service ? "The Price Within Course must be less than Price "
                                                            "Without Course"
                                                          : "The price after the discount must be less than the price")
                      : QString());
    // The attendance price is required only while attendance is on and the term is not a service;
    // the dates below are likewise waived for a service.
    setAttendancePriceError(hasAttendance() && !service ? required("attendance Price", attendancePriceController())
                                                        : QString());
    setStartDateError(service ? QString() : required("Start Date", startDateController()));
    setEndDateError(service ? QString() : required("End Date", endDateController()));
    return allPass({nameEnError(), nameArError(), priceError(), discountError(), attendancePriceError(),
                    startDateError(), endDateError()});
}

// The id is the parent course's when isNew is true and the term's own otherwise; the two go out
// under different keys.
JsonBody NewCourseController::subCourseBody(bool isNew, int id) const
{
    // Validation lets one language stay empty, so orOther is given the other language's text as
    // second choice, for the descriptions as well.
    const QString nameEn = orOther(subNameEnController(), subNameArController());
    const QString nameAr = orOther(subNameArController(), subNameEnController());
    const QString descriptionEn = orOther(descriptionEnController(), descriptionArController());
    const QString descriptionAr = orOther(descriptionArController(), descriptionEnController());
    const QString discount = discountToSend(priceAfterDiscountController(), priceController());
    JsonBody body;
    body.insert(QStringLiteral("name_en"), nameEn);
    body.insert(QStringLiteral("name_ar"), nameAr);
    // Only a creation sends is_service, so an edit cannot turn a term into a service, or back,
    // through this body.
    if (isNew) {
        body.insert(QStringLiteral("price"), priceController());
        body.insert(QStringLiteral("price_after_discount"), discount);
        body.insert(QStringLiteral("course_id"), id);
        body.insert(QStringLiteral("description_en"), descriptionEn);
        body.insert(QStringLiteral("description_ar"), descriptionAr);
        body.insert(QStringLiteral("is_service"), isChecked() ? 1 : 0);
    } else {
        body.insert(QStringLiteral("description_en"), descriptionEn);
        body.insert(QStringLiteral("description_ar"), descriptionAr);
        body.insert(QStringLiteral("price"), priceController());
        body.insert(QStringLiteral("price_after_discount"), discount);
        body.insert(QStringLiteral("sub_course_id"), id);
    }
    body.insert(QStringLiteral("has_attendance"), hasAttendance() ? 1 : 0);
    body.insert(QStringLiteral("attendance_price"), attendanceToSend(attendancePriceController()));
    // A service has no dates; an update sends them only as a pair.
    const bool dates = isNew ? !isChecked() : startDate().isValid() && endDate().isValid();
    if (dates) {
        // These texts are not derived here: the caller must set both formats from the current
        // dates before building the body, or older values go out.
        body.insert(QStringLiteral("start_date"), starDateFormat());
        body.insert(QStringLiteral("end_date"), endDateFormat());
    }
    return body;
}

QCoro::Task<> NewCourseController::createSubCourse(int courseId, bool discountShown)
{
    if (!subCourseValidate(discountShown))
        co_return;
    // Set before subCourseBody() runs, which reads them. A service without dates gets empty texts
    // here, and the body then leaves both keys out.
    setStarDateFormat(subforms::sentDate(startDate().date()));
    setEndDateFormat(subforms::sentDate(endDate().date()));
    QPointer<NewCourseController> self(this);
    // Declared before acceptedSave() is called, as that call raises the overlay. It runs after a
    // refusal, a success or an unreadable record alike.
    const auto done = finally([] { closeAllLoading(); });
    auto send = acceptedSave(QStringLiteral("teacher/courses/create_sub_course"), subCourseBody(true, courseId));
    const auto reply = co_await std::move(send);
    // The controller may be gone after the wait, and without an accepted reply the form stays open
    // with its entries.
    if (!self || !reply)
        co_return;
    // Must come before the insertion, which passes on m_subCourse.
    setSubCourse(recordOf<SubCourses>(*reply));
    tree()->insterNewSubCourse(m_subCourse, -1);
    // If the reply names no course, the id passed in is used: with courseId 12 and no value in the
    // record, the route opens course 12.
    Router::instance().offNamed(routes::detailsCourse,
                                {{QStringLiteral("id"), int(m_subCourse.courseId.value_or(courseId))}});
}

QCoro::Task<> NewCourseController::editSubCourse(int id, bool discountShown)
{
    if (!subCourseValidate(discountShown))
        co_return;
    // As on creation, the sent dates must be ready before the body is built.
    setStarDateFormat(subforms::sentDate(startDate().date()));
    setEndDateFormat(subforms::sentDate(endDate().date()));
    QPointer<NewCourseController> self(this);
    const auto done = finally([] { closeAllLoading(); });
    auto send = acceptedSave(QStringLiteral("teacher/courses/update_sub_course"), subCourseBody(false, id));
    const auto reply = co_await std::move(send);
    if (!self || !reply)
        co_return;
    setSubCourse(recordOf<SubCourses>(*reply));
    const int course = int(m_subCourse.courseId.value_or(0));
    // The tree controller is held weakly because it may be destroyed while the first reload is
    // awaited; the second is then skipped.
    QPointer<CourseTeacherController> courses(tree());
    // The save stands: back even when a reload fails (its failure is logged).
    auto header = reported(courses->currentCourseDetails(course), lcTeacherCourse, "course header reload", Report::Log);
    // The reloads run one after the other, and the overlay stays up until both end, so the page
    // returned to has had its refresh attempted.
    co_await std::move(header);
    if (courses) {
        auto contents =
            reported(courses->CourseDetails(course), lcTeacherCourse, "course contents reload", Report::Log);
        co_await std::move(contents);
    }
    if (self)
        Router::instance().back();
}

// Fills the same three fields that NewLectureState::start() empties; a missing value becomes an
// empty text.
void NewCourseController::fillLectureData(const Lectures &record)
{
    setSubNameEnController(record.name.en.value_or(QString()));
    setSubNameArController(record.name.ar.value_or(QString()));
    setPriceController(record.price.value_or(QString()));
}

bool NewCourseController::lectureValidate()
{
    // The same either-language rule as for terms: a single name satisfies both fields.
    setNameEnError(subNameArController().isEmpty() ? required("Lecture name", subNameEnController()) : QString());
    setNameArError(subNameEnController().isEmpty() ? required("Arabic Lecture name", subNameArController())
                                                   : QString());
    setPriceError(courseform::priceError(priceController()));
    return allPass({nameEnError(), nameArError(), priceError()});
}

// A new lecture sends its parent term's id as sub_course_id; an update sends the lecture's own id
// as class_id. The remaining keys are the same.
JsonBody NewCourseController::lectureBody(bool isNew, int id) const
{
    return JsonBody{{QStringLiteral("name_en"), orOther(subNameEnController(), subNameArController())},
                    {QStringLiteral("name_ar"), orOther(subNameArController(), subNameEnController())},
                    {QStringLiteral("price"), priceController()},
                    {isNew ? QStringLiteral("sub_course_id") : QStringLiteral("class_id"), id}};
}

QCoro::Task<> NewCourseController::createLecture(int subCourseId)
{
    if (!lectureValidate())
        co_return;
    QPointer<NewCourseController> self(this);
    const auto done = finally([] { closeAllLoading(); });
    auto send = acceptedSave(QStringLiteral("teacher/courses/create_class"), lectureBody(true, subCourseId));
    const auto reply = co_await std::move(send);
    if (!self || !reply)
        co_return;
    // The insertion below reads m_lecture, so the server's record is stored first. The tree gets
    // that record directly, without a reload.
    setLecture(recordOf<Lectures>(*reply));
    tree()->insterNewLecture(m_lecture);
    Router::instance().back();
}

QCoro::Task<> NewCourseController::editLecture(int id)
{
    if (!lectureValidate())
        co_return;
    QPointer<NewCourseController> self(this);
    const auto done = finally([] { closeAllLoading(); });
    auto send = acceptedSave(QStringLiteral("teacher/courses/update_class"), lectureBody(false, id));
    const auto reply = co_await std::move(send);
    if (!self || !reply)
        co_return;
    setLecture(recordOf<Lectures>(*reply));
    // Unlike editSubCourse(), this does not wait for the reload: the page goes back at once and
    // the term refreshes behind it. A failed reload is only logged, as the save itself has
    // succeeded.
    detach(tree()->SubCourseDetails(int(m_lecture.subCourseId.value_or(0))), lcTeacherCourse, "term reload",
           Report::Log);
    Router::instance().back();
}
