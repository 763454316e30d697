#pragma once

#include "core/listmodels/RecordListModel.h"
#include "teacher/billing/profile/ProfileTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace teacherprofile {
// The name of a profile (first, a blank, last; a missing part empty).
QString fullName(const models::notification::TeachersDetails &details);
// The picture of the profile's photo circle: the first media's address when `has_media` is true.
QString photoOf(const models::notification::TeachersDetails &details);
// The experience sheet's opening: both fields emptied, the chosen institute the
// entry's own for a change (its `second_category_id`, name and picture), none for a new entry.
void startExperience(ProfileTeacherController &controller, const std::optional<ProfileTeacherController::Entry> &entry);
// After the sheet's first frame, for a change: the entry's name and year in the fields.
void fillExperience(ProfileTeacherController &controller, const ProfileTeacherController::Entry &entry);
} // namespace teacherprofile

// The teacher's own profile "/TeacherDetailsPage": the first read after the
// first frame, the course pages asked for at the list's end, the course cards'
// taps and "Edit Profile".
class TeacherDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProfileTeacherController *controller READ controller CONSTANT)
    // The number of the last page of courses asked for.
    Q_PROPERTY(int profileCoursesPage READ profileCoursesPage NOTIFY profileCoursesPageChanged)
    // The loading view shows while a read runs and until this page's first read ended.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY detailsChanged)
    Q_PROPERTY(QString job READ job NOTIFY detailsChanged)
    Q_PROPERTY(QString photo READ photo NOTIFY detailsChanged)
    // The biography and a blank, made safe to show; its face follows its letters.
    Q_PROPERTY(QString bioHtml READ bioHtml NOTIFY detailsChanged)
    Q_PROPERTY(QString bioFont READ bioFont NOTIFY detailsChanged)
    Q_PROPERTY(QString coursesCount READ coursesCount NOTIFY detailsChanged)
    Q_PROPERTY(QString followers READ followers NOTIFY detailsChanged)

public:
    explicit TeacherDetailsState(QObject *parent = nullptr);

    ProfileTeacherController *controller() const { return m_controller; }
    int profileCoursesPage() const { return m_page; }
    bool loading() const;
    QString fullName() const;
    QString job() const;
    QString photo() const;
    QString bioHtml() const;
    QString bioFont() const;
    QString coursesCount() const;
    QString followers() const;

    // The first read, after the first frame; without the short profile's id that is read first.
    Q_INVOKABLE void startLater();
    QCoro::Task<> start();
    // The list was scrolled; `nearEnd` is true within 100 px of its end. Each
    // arrival there counts a page; it is asked for while courses are missing.
    Q_INVOKABLE void scrolled(bool nearEnd);
    // A course card: the teacher's course page, its loading shown until it read the course.
    Q_INVOKABLE void openCourse(const QVariantMap &course);
    Q_INVOKABLE void editProfile();

Q_SIGNALS:
    void profileCoursesPageChanged();
    void loadingChanged();
    void detailsChanged();

private:
    QCoro::Task<> readPage(int page);

    QPointer<ProfileTeacherController> m_controller;
    int m_page = 0;
    bool m_firstReadEnded = false;
    bool m_nearEnd = false;
};

// The editing page "/EditProfileTeacher": its start, the photo shown, the
// experience controls and Save.
class EditProfileTeacherState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProfileTeacherController *controller READ controller CONSTANT)
    // The picked file, else the default avatar while no photo is known, else the photo.
    Q_PROPERTY(QUrl photoSource READ photoSource NOTIFY photoChanged)
    // The default avatar is a plain picture; the others are drawn in a circle.
    Q_PROPERTY(bool photoIsDefault READ photoIsDefault NOTIFY photoChanged)

public:
    explicit EditProfileTeacherState(QObject *parent = nullptr);

    ProfileTeacherController *controller() const { return m_controller; }
    QUrl photoSource() const;
    bool photoIsDefault() const;

    // After the first frame: the fields from the profile, the editor from the
    // biography, the institute list asked for.
    Q_INVOKABLE void startLater();
    void start();
    Q_INVOKABLE void pickPhoto();
    // The experience sheet for a new entry, or for the entry of `row`. The overlay
    // builds its sheets again whenever one opens or closes, so the sheet's
    // opening is done here, once.
    Q_INVOKABLE void addExperience();
    Q_INVOKABLE void editExperience(int row);
    // At once, without a question.
    Q_INVOKABLE void deleteExperience(int row);
    // The editor's HTML into the biography, then the profile sent; no field is checked.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void photoChanged();

private:
    void openExperience(int row);

    QPointer<ProfileTeacherController> m_controller;
};

// The experience sheet (AddExperience): a new entry, or a change of the entry
// of `row` of the editing page's list.
class ExperienceSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProfileTeacherController *controller READ controller CONSTANT)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY rowChanged)

public:
    explicit ExperienceSheetState(QObject *parent = nullptr);

    ProfileTeacherController *controller() const { return m_controller; }
    int row() const { return m_row; }
    void setRow(int row);
    bool isEdit() const { return m_entry.has_value(); }

    Q_INVOKABLE void openInstitutes();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void rowChanged();

private:
    QPointer<ProfileTeacherController> m_controller;
    int m_row = -1;
    std::optional<ProfileTeacherController::Entry> m_entry;
};

// The institute list (NewExperienceBottomSheet): the institutes held when it opened.
class InstituteSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RecordListModel *institutes READ institutesModel CONSTANT)
    Q_PROPERTY(int dialogId READ dialogId WRITE setDialogId NOTIFY dialogIdChanged)

public:
    explicit InstituteSheetState(QObject *parent = nullptr);

    RecordListModel *institutesModel() { return &m_institutes; }
    int dialogId() const { return m_dialogId; }
    void setDialogId(int id);

    // A tap: its name into the field, it becomes the chosen institute, this sheet closes.
    Q_INVOKABLE void choose(int row);

Q_SIGNALS:
    void dialogIdChanged();

private:
    QPointer<ProfileTeacherController> m_controller;
    RecordList<ProfileTeacherController::Entry> m_institutes{100};
    int m_dialogId = 0;
};
