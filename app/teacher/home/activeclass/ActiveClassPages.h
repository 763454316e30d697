#pragma once

#include "core/listmodels/RecordListModel.h"
#include "teacher/home/activeclass/ActiveClassController.h"
#include "teacher/home/activeclass/ActiveClassRules.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace activeclass {
// The registered controller, registered now when there is none.
ActiveClassController *controller();
// The see-all list of the teacher's classes, as a crumb's target.
QVariant classesCrumbTarget();
} // namespace activeclass

// The class form "/NewActiveCourse" ([true] or [false, class id]): its start, the
// lecture choice, New Session, Save, the rows shown and the session editor's
// pickers. Everything it changes lives in the registered controller.
class NewActiveCourseState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActiveClassController *controller READ controller CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY argumentsChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY argumentsChanged)
    // One {id, label} per lecture of the chosen course.
    Q_PROPERTY(QVariantList lectureItems READ lectureItems NOTIFY lectureItemsChanged)
    Q_PROPERTY(bool showLectures READ showLectures NOTIFY lectureItemsChanged)
    Q_PROPERTY(QString lecturesButton READ lecturesButton NOTIFY editorChanged)
    // The editor is shown after the cards, numbered `editorIndex`.
    Q_PROPERTY(bool editorShown READ editorShown NOTIFY rowsChanged)
    Q_PROPERTY(int editorIndex READ editorIndex NOTIFY rowsChanged)
    Q_PROPERTY(QString newSessionLabel READ newSessionLabel CONSTANT)
    // The editor's texts ("" for none): day, start, end, room, room capacity.
    Q_PROPERTY(QString editorDay READ editorDay NOTIFY editorChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY editorChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY editorChanged)
    Q_PROPERTY(QString roomText READ roomText NOTIFY editorChanged)

public:
    explicit NewActiveCourseState(QObject *parent = nullptr);

    ActiveClassController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool isNew() const { return m_isNew; }
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    QVariantList lectureItems() const { return m_lectureItems; }
    bool showLectures() const;
    QString lecturesButton() const;
    bool editorShown() const;
    int editorIndex() const;
    QString newSessionLabel() const;
    QString editorDay() const;
    QString startText() const;
    QString endText() const;
    QString roomText() const;

    // The first build: the loader shows until the lists came.
    Q_INVOKABLE void firstBuild();
    // After the first frame: the lists, then the class (edit) or the first row (new).
    QCoro::Task<> start();
    Q_INVOKABLE void startLater();
    // `lectureItems` from the lectures of the offered course `courseId`.
    void mapsrw(qint64 courseId);
    // The course field: the lecture choice emptied, the course picker opened.
    Q_INVOKABLE void tapCourse();
    // The picker closed: the lectures of the chosen course offered.
    Q_INVOKABLE void coursePickerClosed();
    Q_INVOKABLE void tapRoom();
    // The lecture sheet's Save with the ticked ids in list order.
    Q_INVOKABLE void chooseLectures(const QVariantList &ids);
    // The price field after a keystroke; the text kept.
    Q_INVOKABLE QString priceEdited(const QString &text);
    Q_INVOKABLE void newSession();
    Q_INVOKABLE void save();

    // The session editor view was made (not inside the edit sheet): now, the start floored.
    Q_INVOKABLE void editorMade(bool isEdit);
    // The editor's day picker: each move written at once.
    Q_INVOKABLE void dateMoved(int year, int month, int day);
    // Where the day picker opens: {year, month, day}.
    Q_INVOKABLE QVariantMap wheelsDate() const;
    // The time pickers; the start's minutes must be on a quarter. False when refused.
    Q_INVOKABLE bool startPicked(int hour, int minute);
    Q_INVOKABLE bool endPicked(int hour, int minute);
    // The hour (0–23) and minute a time picker opens at.
    Q_INVOKABLE QVariantMap pickerTime(bool start) const;
    // The editor's Delete: with one row nothing, else the last row goes.
    Q_INVOKABLE void deleteInEditor();

    // A card's close control: a saved row asks first, an unsaved one goes.
    Q_INVOKABLE void removeCard(int index);
    // A card's edit icon: the row into the editor and the edit sheet opened.
    Q_INVOKABLE void editCard(int index);
    // The edit sheet's Save: the editor into row `index`, the sheet closed.
    Q_INVOKABLE void editSaved(int index);

Q_SIGNALS:
    void argumentsChanged();
    void lectureItemsChanged();
    void rowsChanged();
    void editorChanged();

private:
    void rebuild();
    void appendPlaceholder();

    QPointer<ActiveClassController> m_controller;
    QVariantMap m_arguments;
    bool m_isNew = false;
    int m_classId = 0;
    bool m_built = false;
    QVariantList m_lectureItems;
    QList<activeclass::Lecture> m_lectures;
};

// The class details "/ActiveClassDetails" ([class id, from-list flag]).
class ActiveClassDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActiveClassController *controller READ controller NOTIFY controllerChanged)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromList READ fromList NOTIFY fromListChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY textsChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets CONSTANT)
    Q_PROPERTY(QString className READ className NOTIFY textsChanged)
    Q_PROPERTY(QString courseName READ courseName NOTIFY textsChanged)
    Q_PROPERTY(QUrl qrSource READ qrSource NOTIFY textsChanged)

public:
    explicit ActiveClassDetailsState(QObject *parent = nullptr);

    ActiveClassController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool fromList() const { return m_fromList; }
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    QString className() const;
    QString courseName() const;
    QUrl qrSource() const;
    // The loaded class's id as text, "" before.
    QString idText() const;

    Q_INVOKABLE void firstBuild();
    QCoro::Task<> start();
    Q_INVOKABLE void startLater();
    // The share control: one share of the class link.
    Q_INVOKABLE void share();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void openMembers();
    Q_INVOKABLE void openSession(int position);
    Q_INVOKABLE QString sessionTitle(int position) const;
    Q_INVOKABLE QString sessionTimes(const QString &from, const QString &to) const;

Q_SIGNALS:
    void controllerChanged();
    void argumentsChanged();
    void fromListChanged();
    void textsChanged();

private:
    void setController(ActiveClassController *controller);

    QPointer<ActiveClassController> m_controller;
    QVariantMap m_arguments;
    qint64 m_classId = 0;
    bool m_fromListArgument = false;
    bool m_fromList = false;
    int m_builds = 1;
};

// The members of the class or of one session: "/ActiveClassMembers" ([the
// translated "members"] or [session title, position]).
struct MemberRow
{
    QString name{};
    QString phone{};
    qint64 number{};
    PEXA_RECORD(MemberRow)
};

class ActiveClassMembersState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(bool classMode READ classMode NOTIFY argumentsChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets CONSTANT)
    Q_PROPERTY(RecordListModel *members READ membersModel CONSTANT)

public:
    explicit ActiveClassMembersState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    QString title() const { return m_title; }
    bool classMode() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    RecordList<MemberRow> &members() { return m_members; }
    RecordListModel *membersModel() { return &m_members; }

Q_SIGNALS:
    void argumentsChanged();

private:
    void load();

    QPointer<ActiveClassController> m_controller;
    QVariantMap m_arguments;
    QString m_title;
    int m_position = 0;
    RecordList<MemberRow> m_members{200};
};
