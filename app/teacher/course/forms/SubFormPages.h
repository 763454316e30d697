#pragma once

#include "models/teacher/CourseTeacherModels.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/forms/NewCourseController.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace courseform {
// A record handed over as a route argument; an empty one (logged) when it cannot be read.
template <class T>
T recordFrom(const QVariant &given, const char *what)
{
    const QJsonObject object = QJsonObject::fromVariantMap(given.toMap());
    auto read = models::readBytes<T>(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (read.ok())
        return std::move(*read.value);
    qCWarning(lcTeacherCourse).noquote() << what << "argument could not be read:" << read.error;
    return T{};
}
} // namespace courseform

namespace subforms {
// "2024/5/3"; "" for none.
QString shownDate(const QDate &date);
// "2024-05-03 00:00:00"; "" for none.
QString sentDate(const QDate &date);
}

// The term form's page: `{courseName, courseId, isNew, subCoursesData?}`, its
// opening, the price rules, the dates and Save. It uses the registered
// NewCourseController, or registers one.
class NewSubCourseState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NewCourseController *controller READ controller CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY argumentsChanged)
    // True while the price reads as zero; false at every opening.
    Q_PROPERTY(bool isFree READ isFree NOTIFY isFreeChanged)
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY argumentsChanged)

public:
    explicit NewSubCourseState(QObject *parent = nullptr);

    NewCourseController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool isNew() const { return m_isNew; }
    int courseId() const { return m_courseId; }
    const models::teacher::SubCourses &subCourse() const { return m_subCourse; }
    bool isFree() const { return m_isFree; }
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;

    // After the first frame: the fields emptied, then filled in edit mode.
    Q_INVOKABLE void start();
    // The price field after a keystroke: the text kept (maybe corrected) and the free rule.
    Q_INVOKABLE void priceEdited(const QString &text);
    Q_INVOKABLE void discountEdited(const QString &text);
    Q_INVOKABLE void attendancePriceEdited(const QString &text);
    // Where the wheels open: {year, month, day} of the held date, or {} for today.
    Q_INVOKABLE QVariantMap wheelsDate(bool start) const;
    // The wheels' "OK": taken when the start stays before the end, else told and dropped.
    Q_INVOKABLE bool datePicked(bool start, int year, int month, int day);
    // The editors into the description texts (a rebuild in service mode, an Arabic change).
    Q_INVOKABLE void readEditors();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void argumentsChanged();
    void isFreeChanged();

private:
    void setIsFree(bool on);

    QPointer<NewCourseController> m_controller;
    QVariantMap m_arguments;
    bool m_isNew = true;
    int m_courseId = 0;
    QString m_courseName;
    models::teacher::SubCourses m_subCourse;
    bool m_isFree = false;
};

// The lecture form's page: `{courseName, subCourseName, subCourseId, isNew, lectureData?}`.
class NewLectureState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NewCourseController *controller READ controller CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY argumentsChanged)
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY argumentsChanged)

public:
    explicit NewLectureState(QObject *parent = nullptr);

    NewCourseController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool isNew() const { return m_isNew; }
    int subCourseId() const { return m_subCourseId; }
    const models::teacher::Lectures &lecture() const { return m_lecture; }
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;

    // The three fields emptied, then filled in edit mode.
    Q_INVOKABLE void start();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void argumentsChanged();

private:
    QPointer<NewCourseController> m_controller;
    QVariantMap m_arguments;
    bool m_isNew = true;
    int m_subCourseId = 0;
    QString m_courseName;
    QString m_subCourseName;
    models::teacher::Lectures m_lecture;
};
