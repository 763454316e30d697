/*
 * Holds what the teacher typed, loads it from a course, checks it and sends it. In edit mode
 * getCategories() has to finish before fillCourseData(), which finds the institute and specialty
 * names among the loaded categories. Before a save readEditors() must copy the editors' HTML into
 * the description texts, because the functions that build the request read those texts and not the
 * editors. editCourse() then validates, posts the multipart form and goes back on success, while
 * courseTaskInput() gives the same fields as a map. Coroutines hold a QPointer to the controller,
 * as it can be destroyed while they wait.
 */
#include "teacher/course/forms/NewCourseController.h"

#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/TeacherHomeLists.h"
#include "teacher/course/elements/ManagerInnerElementLectureController.h"
#include "teacher/course/forms/CourseFormRules.h"

#include <QFileInfo>
#include <QPointer>

using namespace courseform;

// The home lists are looked up once, here, and may be null; reloadCourses() checks before using
// them.
NewCourseController::NewCourseController(QObject *parent)
    : Controller(parent), m_homeTeacherController(teachercourse::homeLists())
{}

// True means that a reply arrived, not that there are categories: a refused or unreadable reply
// also returns true with the list empty. False covers a controller destroyed during the wait.
QCoro::Task<bool> NewCourseController::getCategories(bool isNew, int id)
{
    QPointer<NewCourseController> self(this);
    m_categories.clear();
    // `id` counts only in edit mode: course 7 asks with "?course_id=7", a new course without a
    // query.
    const QString path = isNew ? QStringLiteral("teacher/current_categories")
                               : QStringLiteral("teacher/current_categories?course_id=") + QString::number(id);
    auto request = locator().get<NetworkService>().getwithTokenReply(path);
    const auto reply = co_await std::move(request);
    // `self` is tested before any member is touched, since the controller may have gone during the
    // wait.
    if (!self || !reply)
        co_return false;
    if (!reply->succeeded())
        co_return true;
    auto read = reply->record<QList<Categories>>();
    if (read.ok())
        m_categories.setRecords(std::move(*read.value));
    co_return true;
}

void NewCourseController::clearCourseData()
{
    // Puts the loading view up; neither this function nor fillCourseData() takes it down again.
    setIsLoading(true);
    setHasAttendance(false);
    setAttendancePriceController({});
    setNameEnController({});
    setNameArController({});
    setDescriptionEnController({});
    setDescriptionArController({});
    setPriceController({});
    setPriceAfterDiscountController({});
    setIntro({});
    setImage({});
    setInstituteController({});
    setSpecialtyController({});
    setWhatsappLinkController({});
    setSecondCategoryId(0);
    setThirdCategoryId(0);
    m_descriptionArEditor.clear();
    m_descriptionEnEditor.clear();
    setStartDate({});
    setEndDate({});
    setStartDateController({});
    setEndDateController({});
    setSubNameEnController({});
    setSubNameArController({});
    setIsChecked(false);
    // The messages share one setter signature, so a loop over member pointers clears them. A new
    // error property has to be added to this list, or its old message survives a reset.
    for (const auto setError : {&NewCourseController::setNameEnError, &NewCourseController::setNameArError,
                                &NewCourseController::setInstituteError, &NewCourseController::setPriceError,
                                &NewCourseController::setDiscountError, &NewCourseController::setAttendancePriceError,
                                &NewCourseController::setSpecialtyError, &NewCourseController::setWhatsappError,
                                &NewCourseController::setStartDateError, &NewCourseController::setEndDateError})
        (this->*setError)(QString());
}

// The pointer leads into m_categories, so it must not be kept across getCategories(), which clears
// and refills that list.
const NewCourseController::Categories *NewCourseController::institute(qint64 id) const
{
    const int row = m_categories.indexOfId(std::optional<qint64>(id));
    return row < 0 ? nullptr : &m_categories.at(row);
}

// Compares the translated name exactly, so `name` must be text in the current UI language, as the
// category sheet writes it. The pointer is as short-lived as the one from institute().
const NewCourseController::Categories *NewCourseController::instituteNamed(const QString &name) const
{
    const int row = m_categories.indexOf([&name](const Categories &c) { return c.name.translated() == name; });
    return row < 0 ? nullptr : &m_categories.at(row);
}

// Needs the categories loaded: the course brings only ids, and the names shown are looked up from
// them.
void NewCourseController::fillCourseData(const Courses &course)
{
    setIsLoading(true);
    setHasAttendance(course.hasAttendance.value_or(0) == 1);
    setAttendancePriceController(course.attendancePrice);
    setNameEnController(course.name.en.value_or(QString()));
    setNameArController(course.name.ar.value_or(QString()));
    setDescriptionEnController(course.description.en.value_or(QString()));
    setDescriptionArController(course.description.ar.value_or(QString()));
    setPriceController(course.price.value_or(QString()));
    if (course.priceAfterDiscount) {
        const QString discount = models::toVariant(*course.priceAfterDiscount).toString();
        // Zero stands for no discount, so "0" or "0.00" shows as an empty field and "80" stays
        // "80". discountToSend() turns the empty field back into "0".
        const auto value = amount(discount);
        setPriceAfterDiscountController(value && *value > 0 ? discount : QString());
    }
    setIntro(course.introVideo.value_or(QString()));
    const bool hasMedia = course.media && !course.media->isEmpty();
    setImage(hasMedia ? course.media->first().url.value_or(QString()) : QString());
    setSecondCategoryId(int(course.secondCategoryId.value_or(0)));
    setThirdCategoryId(int(course.thirdCategoryId.value_or(0)));
    // Both names start empty and are set even when nothing matches, so an id absent from the list
    // clears the shown name while the id itself is kept.
    QString instituteName, specialtyName;
    if (const Categories *found = institute(secondCategoryId())) {
        instituteName = found->name.translated();
        for (const Categories &third : found->thirdCategories.value_or(QList<Categories>{}))
            if (third.id == std::optional<qint64>(thirdCategoryId())) {
                specialtyName = third.name.translated();
                break;
            }
    }
    setInstituteController(instituteName);
    setSpecialtyController(specialtyName);
    // The link is a JSON value that need not be a string; anything else, null included, shows as
    // an empty field.
    setWhatsappLinkController(course.whatsappLink && course.whatsappLink->is_string()
                                  ? models::toVariant(*course.whatsappLink).toString()
                                  : QString());
    // The editors keep their own documents, so they are filled separately. Without this the next
    // readEditors() would replace the course's descriptions with the editors' old content.
    m_descriptionEnEditor.setHtml(descriptionEnController());
    m_descriptionArEditor.setHtml(descriptionArController());
}

// Runs all the checks before looking at the results, so the teacher sees every message at once.
// Each setter also clears a message whose check now passes.
bool NewCourseController::newCourseValidate(bool discountShown)
{
    const auto required = [](const char *label, const QString &value) {
        return Validator::validateValue(translate(QLatin1String(label)), value);
    };
    // A name in one language is enough: each is required only while the other is empty, so two
    // empty names mark both fields. The sending functions copy the given name into the empty one.
    setNameEnError(nameArController().isEmpty() ? required("courses Name", nameEnController()) : QString());
    setNameArError(nameEnController().isEmpty() ? required("Arabic course name", nameArController()) : QString());
    setInstituteError(Validator::validateInstitute(instituteController()));
    // The namespace is spelled out because the class has its own priceError(), discountError() and
    // whatsappError(), which hide the free functions of the same name.
    setPriceError(courseform::priceError(priceController()));
    setDiscountError(discountShown ? courseform::discountError(priceAfterDiscountController(), priceController())
                                   : QString());
    // Checked only when attendance is on and `discountShown` is true; otherwise the message is
    // cleared.
    setAttendancePriceError(hasAttendance() && discountShown ? required("attendance Price", attendancePriceController())
                                                             : QString());
    setSpecialtyError(Validator::validateSpecialty(specialtyController()));
    setWhatsappError(courseform::whatsappError(whatsappLinkController()));
    for (const QString &e : {nameEnError(), nameArError(), instituteError(), priceError(), discountError(),
                             attendancePriceError(), specialtyError(), whatsappError()})
        if (!e.isEmpty())
            return false;
    return true;
}

// An editor that shows nothing gives "" and not its HTML, because orOther() falls back to the
// other language only for a truly empty text.
void NewCourseController::readEditors()
{
    setDescriptionArController(m_descriptionArEditor.isEmpty() ? QString() : m_descriptionArEditor.html());
    setDescriptionEnController(m_descriptionEnEditor.isEmpty() ? QString() : m_descriptionEnEditor.html());
}

QCoro::Task<> NewCourseController::uploadImage()
{
    QPointer<NewCourseController> self(this);
    auto pick = ImagePicker::instance().pickFile(ImagePicker::Filter::Image);
    const QString path = co_await std::move(pick);
    // An empty path is a cancelled pick, and keeps the earlier image.
    if (self && !path.isEmpty())
        setImage(path);
}

QCoro::Task<> NewCourseController::uploadIntro()
{
    QPointer<NewCourseController> self(this);
    auto pick = ImagePicker::instance().pickFile(ImagePicker::Filter::Any);
    const QString path = co_await std::move(pick);
    if (self && !path.isEmpty())
        setIntro(path);
}

// Reads the fields as they stand, without checking them; the caller validates first.
QVariantMap NewCourseController::courseTaskInput(bool isNew, int id) const
{
    // Media already on the server has nothing to upload: a server image leaves both image keys
    // empty, and a server intro empties only `fileNameToSend`, while `path` still carries its
    // address.
    const bool serverIntro = isServerAddress(intro());
    const QString imagePath = isServerAddress(image()) ? QString() : image();
    QVariantMap input{
        {QStringLiteral("fun"), isNew ? QStringLiteral("createCourse") : QStringLiteral("updateCourse")},
        {QStringLiteral("name_en"), orOther(nameEnController(), nameArController())},
        {QStringLiteral("name_ar"), orOther(nameArController(), nameEnController())},
        {QStringLiteral("description_en"), orOther(descriptionEnController(), descriptionArController())},
        {QStringLiteral("description_ar"), orOther(descriptionArController(), descriptionEnController())},
        {QStringLiteral("price"), priceController()},
        {QStringLiteral("price_after_discount"), discountToSend(priceAfterDiscountController(), priceController())},
        {QStringLiteral("path"), intro()},
        {QStringLiteral("fileNameToSend"), serverIntro ? QString() : intro()},
        {QStringLiteral("imagepath"), imagePath},
        {QStringLiteral("imagefileNameToSend"), imagePath},
        {QStringLiteral("second_category_id"), secondCategoryId()},
        {QStringLiteral("third_category_id"), thirdCategoryId()},
        {QStringLiteral("whatsapp_link"), whatsappLinkController()},
        {QStringLiteral("has_attendance"), hasAttendance() ? 1 : 0},
        {QStringLiteral("attendance_price"), attendanceToSend(attendancePriceController())},
    };
    // The id is left out for a new course, so whatever the caller passed with `isNew` has no
    // effect.
    if (!isNew)
        input.insert(QStringLiteral("course_id"), id);
    return input;
}

// Carries the same values as courseTaskInput(), but attaches the media as files. A server address
// or an empty field adds no file part, so only newly picked media is uploaded. A field added to
// one of the two functions usually belongs in the other.
MultipartForm NewCourseController::courseUpdateForm(int id) const
{
    MultipartForm form;
    form.addField(QStringLiteral("name_en"), orOther(nameEnController(), nameArController()));
    form.addField(QStringLiteral("name_ar"), orOther(nameArController(), nameEnController()));
    form.addField(QStringLiteral("description_en"), orOther(descriptionEnController(), descriptionArController()));
    form.addField(QStringLiteral("description_ar"), orOther(descriptionArController(), descriptionEnController()));
    form.addField(QStringLiteral("price"), priceController());
    form.addField(QStringLiteral("price_after_discount"),
                  discountToSend(priceAfterDiscountController(), priceController()));
    // Files go under their own name only: the teacher's folders stay on this machine.
    if (!intro().isEmpty() && !isServerAddress(intro()))
        form.addFile(QStringLiteral("intro_video"), intro(), QFileInfo(intro()).fileName());
    if (!image().isEmpty() && !isServerAddress(image()))
        form.addFile(QStringLiteral("image"), image(), QFileInfo(image()).fileName());
    form.addField(QStringLiteral("second_category_id"), QString::number(secondCategoryId()));
    form.addField(QStringLiteral("third_category_id"), QString::number(thirdCategoryId()));
    form.addField(QStringLiteral("whatsapp_link"), whatsappLinkController());
    form.addField(QStringLiteral("course_id"), QString::number(id));
    form.addField(QStringLiteral("has_attendance"), hasAttendance() ? QStringLiteral("1") : QStringLiteral("0"));
    form.addField(QStringLiteral("attendance_price"), attendanceToSend(attendancePriceController()));
    return form;
}

void NewCourseController::reloadCourses()
{
    // Runs detached, so the caller does not wait for the list; without the home lists there is
    // nothing to reload.
    if (m_homeTeacherController)
        detach(m_homeTeacherController->getCourses(0), lcTeacherCourse, "course list reload", Report::Log);
}

QCoro::Task<> NewCourseController::editCourse(int id, bool discountShown)
{
    // Leaves before the overlay and the guard exist, so a failed check neither closes loading
    // views nor reloads the course list.
    if (!newCourseValidate(discountShown))
        co_return;
    QPointer<NewCourseController> self(this);
    BotToastOverride();
    // The guard runs as the coroutine's scope ends, after back() on success, and also when an
    // exception passes through. It holds the QPointer and not `this`: the overlay must close even
    // if the controller has gone, while the reload needs it alive.
    const auto done = finally([self] {
        closeAllLoading();
        if (self)
            self->reloadCourses();
    });
    // The form is built before the wait begins, so edits made while the request runs are not part
    // of it.
    auto send = locator().get<NetworkService>().postWithFormData(QStringLiteral("teacher/courses/update"),
                                                                 courseUpdateForm(id));
    const NetworkService::Result reply = co_await std::move(send);
    if (!self || !reply)
        co_return;
    // A reply without a true `success` leaves the form open with what was typed.
    if (reply->toObject().value(QStringLiteral("success")).toBool())
        Router::instance().back();
}

// Stores the record before signalling, so a binding that reads subCourseMap() gets the new one.
// The signal also goes out when the record is unchanged.
void NewCourseController::setSubCourse(const models::teacher::SubCourses &record)
{
    m_subCourse = record;
    Q_EMIT subCourseChanged();
}

void NewCourseController::setLecture(const models::teacher::Lectures &record)
{
    m_lecture = record;
    Q_EMIT lectureChanged();
}

namespace NewCourseBinding {
// The three form routes share this binding, so a change here reaches the course, term and lecture
// forms alike.
void dependencies()
{
    ControllerRegistry::instance().lazyPut<NewCourseController>([] { return new NewCourseController; });
    // The element sheets' inputs live as long as the form's route.
    ManagerInnerElementLectureControllerBinding::dependencies();
}
} // namespace NewCourseBinding
