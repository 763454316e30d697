#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/widgets/shared/RichTextDocument.h"
#include "models/teacher/CourseTeacherModels.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TeacherHomeLists;
class MultipartForm;
class JsonBody;

// The fields of the course, term and lecture forms and the course form's
// operations. Text fields are plain text properties; the two descriptions are
// HTML, read from their editors on save. Each check's message stands in its
// own property until the next check.
class NewCourseController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the form routes' binding")

    // The course form shows its loading view while true.
    PEXA_PROPERTY(bool, isLoading, setIsLoading) = true;
    PEXA_PROPERTY(bool, hasAttendance, setHasAttendance) = false;
    PEXA_PROPERTY(QString, starDateFormat, setStarDateFormat);
    PEXA_PROPERTY(QString, endDateFormat, setEndDateFormat);
    // The institutes open to this teacher, each with its specialties.
    Q_PROPERTY(RecordListModel *categories READ categoriesModel CONSTANT)
    // The records the server gave back after the last term and lecture saves.
    Q_PROPERTY(QVariantMap subCourse READ subCourseMap NOTIFY subCourseChanged)
    Q_PROPERTY(QVariantMap lecture READ lectureMap NOTIFY lectureChanged)
    PEXA_PROPERTY(bool, isChecked, setIsChecked) = false;

    PEXA_PROPERTY(QString, attendancePriceController, setAttendancePriceController);
    PEXA_PROPERTY(QString, nameEnController, setNameEnController);
    PEXA_PROPERTY(QString, nameArController, setNameArController);
    PEXA_PROPERTY(QString, priceController, setPriceController);
    PEXA_PROPERTY(QString, priceAfterDiscountController, setPriceAfterDiscountController);
    PEXA_PROPERTY(QString, whatsappLinkController, setWhatsappLinkController);
    PEXA_PROPERTY(QString, instituteController, setInstituteController);
    PEXA_PROPERTY(QString, specialtyController, setSpecialtyController);
    PEXA_PROPERTY(QString, descriptionEnController, setDescriptionEnController);
    PEXA_PROPERTY(QString, descriptionArController, setDescriptionArController);
    PEXA_PROPERTY(QString, subNameEnController, setSubNameEnController);
    PEXA_PROPERTY(QString, subNameArController, setSubNameArController);
    PEXA_PROPERTY(QString, startDateController, setStartDateController);
    PEXA_PROPERTY(QString, endDateController, setEndDateController);
    // Invalid for none.
    PEXA_PROPERTY(QDateTime, startDate, setStartDate);
    PEXA_PROPERTY(QDateTime, endDate, setEndDate);
    PEXA_PROPERTY(int, thirdCategoryId, setThirdCategoryId) = 0;
    PEXA_PROPERTY(int, secondCategoryId, setSecondCategoryId) = 0;
    // A server address (a text holding "http") or a local path; empty for none.
    PEXA_PROPERTY(QString, image, setImage);
    PEXA_PROPERTY(QString, intro, setIntro);
    Q_PROPERTY(RichTextDocument *descriptionArEditor READ descriptionArEditor CONSTANT)
    Q_PROPERTY(RichTextDocument *descriptionEnEditor READ descriptionEnEditor CONSTANT)

    // The messages under the course form's fields; empty where the check passed.
    PEXA_PROPERTY(QString, nameEnError, setNameEnError);
    PEXA_PROPERTY(QString, nameArError, setNameArError);
    PEXA_PROPERTY(QString, instituteError, setInstituteError);
    PEXA_PROPERTY(QString, priceError, setPriceError);
    PEXA_PROPERTY(QString, discountError, setDiscountError);
    PEXA_PROPERTY(QString, attendancePriceError, setAttendancePriceError);
    PEXA_PROPERTY(QString, specialtyError, setSpecialtyError);
    PEXA_PROPERTY(QString, whatsappError, setWhatsappError);
    // The term form's date fields.
    PEXA_PROPERTY(QString, startDateError, setStartDateError);
    PEXA_PROPERTY(QString, endDateError, setEndDateError);

public:
    using Courses = models::teacher::Courses;
    using Categories = models::teacher::Categories;
    using SubCourses = models::teacher::SubCourses;
    using Lectures = models::teacher::Lectures;

    // Looks the teacher home's lists up (none in a form opened without them).
    explicit NewCourseController(QObject *parent = nullptr);

    // Empties `categories`, then asks for the teacher's (the course's own set in
    // edit mode). False when no reply came; a refusal leaves the list empty.
    QCoro::Task<bool> getCategories(bool isNew, int id = 0);
    // Resets the fields of all three forms; the categories, the last term and
    // lecture records and the two date formats stay.
    Q_INVOKABLE void clearCourseData();
    void fillCourseData(const Courses &course);
    // Every check of the course form; the discount's only while it is shown, the
    // attendance price's only while there is attendance.
    Q_INVOKABLE bool newCourseValidate(bool discountShown = true);
    // The editors' HTML into the description texts, "" for one that shows nothing.
    void readEditors();
    // The picked path becomes `image` / `intro`; a cancel changes nothing.
    QCoro::Task<> uploadImage();
    QCoro::Task<> uploadIntro();
    // The direct update: the checks again, the overlay, the multipart post; back
    // on the server's yes. The overlay goes and the course list reloads on every
    // way out; a transport failure is passed on after that.
    QCoro::Task<> editCourse(int id, bool discountShown = true);
    // The background save's input: no token, and no `course_id` for a new course.
    QVariantMap courseTaskInput(bool isNew, int id) const;
    // The direct update's form.
    MultipartForm courseUpdateForm(int id) const;

    // ---- the term form (`isChecked`: a service) ----
    void fillSubCourseData(const SubCourses &record);
    // Its checks; the second price's only while it is shown.
    bool subCourseValidate(bool discountShown = true);
    // The create body (`id` the course) or the update body (`id` the term).
    JsonBody subCourseBody(bool isNew, int id) const;
    // The checks again, the overlay, the post; the overlay goes on every way out.
    // Accepted: the term first in the course tree and the course page in place of the form.
    QCoro::Task<> createSubCourse(int courseId, bool discountShown = true);
    // Accepted: the course's header and contents reloaded, then back.
    QCoro::Task<> editSubCourse(int id, bool discountShown = true);

    // ---- the lecture form ----
    void fillLectureData(const Lectures &record);
    bool lectureValidate();
    // The create body (`id` the term) or the update body (`id` the lecture).
    JsonBody lectureBody(bool isNew, int id) const;
    // Accepted: the lecture last in the term's list, then back.
    QCoro::Task<> createLecture(int subCourseId);
    // Accepted: the term's lectures reloaded (not awaited), then back.
    QCoro::Task<> editLecture(int id);

    RecordList<Categories> &categories() { return m_categories; }
    RecordListModel *categoriesModel() { return &m_categories; }
    // The institute with this id, or null.
    const Categories *institute(qint64 id) const;
    // The first institute whose name in the UI language is `name`, or null.
    const Categories *instituteNamed(const QString &name) const;
    const models::teacher::SubCourses &subCourse() const { return m_subCourse; }
    void setSubCourse(const models::teacher::SubCourses &record);
    QVariantMap subCourseMap() const { return m_subCourse.toMap(); }
    const models::teacher::Lectures &lecture() const { return m_lecture; }
    void setLecture(const models::teacher::Lectures &record);
    QVariantMap lectureMap() const { return m_lecture.toMap(); }
    RichTextDocument *descriptionArEditor() { return &m_descriptionArEditor; }
    RichTextDocument *descriptionEnEditor() { return &m_descriptionEnEditor; }
    TeacherHomeLists *homeTeacherController() const { return m_homeTeacherController; }

Q_SIGNALS:
    void subCourseChanged();
    void lectureChanged();

private:
    void reloadCourses();

    RecordList<Categories> m_categories{25};
    models::teacher::SubCourses m_subCourse;
    models::teacher::Lectures m_lecture;
    TeacherHomeLists *m_homeTeacherController = nullptr;
    RichTextDocument m_descriptionArEditor;
    RichTextDocument m_descriptionEnEditor;
};

// Registers the form controller for the route, made at its first lookup.
namespace NewCourseBinding {
void dependencies();
}
