#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/listmodels/TotalPaging.h"
#include "core/services/RequestBodies.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/widgets/shared/RichTextDocument.h"
#include "models/NotificationModels.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The signed-in teacher's own public profile as the server gives it, with its
// courses read 20 a page, the editable copies the editing page works on, the
// institutes an experience entry may name, and the reads and saves of both.
// The profile page, the editing page and the experience sheets share one
// instance while "/TeacherDetailsPage" is open.
class ProfileTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the profile route")

    // A profile read, an institute read or a deletion is on its way.
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    Q_PROPERTY(QVariantMap teacherDetails READ teacherDetailsMap NOTIFY teacherDetailsChanged)
    // The profile's courses and its experience entries, as held in `teacherDetails`.
    Q_PROPERTY(RecordListModel *courses READ coursesModel CONSTANT)
    Q_PROPERTY(RecordListModel *profileExperiences READ profileExperiencesModel CONSTANT)
    // The photo the editing page shows when none was picked.
    PEXA_PROPERTY(QString, imageUrl, setImageUrl);
    // The entries the editing page shows and changes.
    Q_PROPERTY(RecordListModel *teacherExperiences READ teacherExperiencesModel CONSTANT)
    // The institutes the institute list offers.
    Q_PROPERTY(RecordListModel *allSecondCategories READ allSecondCategoriesModel CONSTANT)
    Q_PROPERTY(QVariantMap selectedInstitute READ selectedInstituteMap NOTIFY selectedInstituteChanged)
    // The local path of a newly picked photo; empty while none was picked.
    PEXA_PROPERTY(QString, imagePath, setImagePath);
    PEXA_PROPERTY(QString, firstNameController, setFirstNameController);
    PEXA_PROPERTY(QString, lastNameController, setLastNameController);
    PEXA_PROPERTY(QString, jobController, setJobController);
    PEXA_PROPERTY(QString, bioController, setBioController);
    PEXA_PROPERTY(QString, instituteNameController, setInstituteNameController);
    PEXA_PROPERTY(QString, yearController, setYearController);
    // A new entry's Save without a chosen institute says so here.
    PEXA_PROPERTY(QString, instituteError, setInstituteError);
    Q_PROPERTY(RichTextDocument *bioEditorController READ bioEditorController CONSTANT)

public:
    using Entry = models::notification::SecondCategory;
    using Details = models::notification::TeachersDetails;
    static constexpr int kPageSize = 20;

    explicit ProfileTeacherController(QObject *parent = nullptr);
    ~ProfileTeacherController() override;

    // One page of the profile: page 0 replaces the record, a later page lends
    // only its courses. Only a reply that says `success` changes anything.
    QCoro::Task<> getTeacherDetails(qint64 id, int page);
    // The profile into the editable fields and the entries.
    void initControllerData();
    // The institute list, emptied first.
    QCoro::Task<> getAllSecoundCategories();
    // A new photo from the image picker; a cancel changes nothing.
    QCoro::Task<> uploadImage();
    // Sends the edited profile; on success the green bar and a new profile page.
    QCoro::Task<> updateProfile();
    // A new entry from `selectedInstitute` and the year text; nothing is sent
    // without a chosen institute.
    QCoro::Task<> CreateExperience();
    // Changes the entry `entry` to `selectedInstitute` and the year text.
    QCoro::Task<> UpdateExperience(Entry entry);
    // Deletes the entries with this id once the server agreed; no question first.
    QCoro::Task<> deleteExperience(qint64 id);

    // The form updateProfile sends.
    MultipartForm profileForm() const;
    // "image." and the extension's letters and digits: the extension follows
    // the last "." of what follows the last "/" (a path without "/" counts whole).
    static QString imageFileName(const QString &path);

    const Details &teacherDetails() const { return m_details; }
    QVariantMap teacherDetailsMap() const { return m_details.toMap(); }
    RecordList<models::home::Course> &courses() { return m_courses; }
    RecordListModel *coursesModel() { return &m_courses; }
    RecordListModel *profileExperiencesModel() { return &m_profileExperiences; }
    RecordList<Entry> &teacherExperiences() { return m_teacherExperiences; }
    RecordListModel *teacherExperiencesModel() { return &m_teacherExperiences; }
    RecordList<Entry> &allSecondCategories() { return m_allSecondCategories; }
    RecordListModel *allSecondCategoriesModel() { return &m_allSecondCategories; }
    const Entry &selectedInstitute() const { return m_selectedInstitute; }
    QVariantMap selectedInstituteMap() const { return m_selectedInstitute.toMap(); }
    void setSelectedInstitute(Entry institute);
    RichTextDocument *bioEditorController() const { return m_bioEditor; }
    // Fewer courses are held than the profile's total.
    bool hasMoreCourses() const { return m_paging.hasMore(m_courses.count()); }

Q_SIGNALS:
    void teacherDetailsChanged();
    void selectedInstituteChanged();
    // The controller's update notification: the editing page rebuilds on it.
    void updated();

private:
    void setDetails(Details details);

    Details m_details;
    TotalPaging m_paging;
    RecordList<models::home::Course> m_courses{kPageSize};
    RecordList<Entry> m_profileExperiences{50};
    RecordList<Entry> m_teacherExperiences{50};
    RecordList<Entry> m_allSecondCategories{100};
    Entry m_selectedInstitute;
    RichTextDocument *m_bioEditor = nullptr;
};

// Registers the controller for "/TeacherDetailsPage", made at its first lookup.
namespace ProfileTeacherControllerBinding {
void dependencies();
}
