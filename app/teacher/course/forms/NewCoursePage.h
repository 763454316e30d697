#pragma once

#include "models/teacher/CourseTeacherModels.h"
#include "teacher/course/forms/NewCourseController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The course form's page: new mode (`arguments: [true]`) or edit mode
// (`[false, course]`), its opening, the price rule, the pickers' taps and Save.
// It uses the registered NewCourseController, or registers one.
class NewCourseState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NewCourseController *controller READ controller CONSTANT)
    // The page's route arguments, taken once when the page is built.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY argumentsChanged)
    Q_PROPERTY(int courseId READ courseId NOTIFY argumentsChanged)
    // Set by the price rule only; false at every opening.
    Q_PROPERTY(bool isFree READ isFree NOTIFY isFreeChanged)
    // While false a white cover lies over the fields.
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    // The categories brought no reply: "Try again" in the loading view.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY argumentsChanged)
    // The round picture: a network address, a file address, or "" for the placeholder.
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY mediaChanged)
    Q_PROPERTY(QString introName READ introName NOTIFY mediaChanged)

public:
    static constexpr std::chrono::milliseconds kReadyDelay{2000};
    static constexpr std::chrono::milliseconds kScrollMs{100};
    // The background save waits this long before it sends.
    static constexpr std::chrono::milliseconds kTaskDelay{2000};

    explicit NewCourseState(QObject *parent = nullptr);

    NewCourseController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool isNew() const { return m_isNew; }
    int courseId() const { return int(m_course.id.value_or(0)); }
    const models::teacher::Courses &course() const { return m_course; }
    bool isFree() const { return m_isFree; }
    bool isReady() const { return m_isReady; }
    bool failed() const { return m_failed; }
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    QString imageSource() const;
    QString introName() const;

    // After the first frame, and again from "Try again".
    Q_INVOKABLE void start();
    QCoro::Task<> open();
    // The price rule, on every change of the price text.
    Q_INVOKABLE void priceEdited(const QString &text);
    // The institute field: the sheet at level 1, and the specialty emptied at once.
    Q_INVOKABLE void tapInstitute();
    // The specialty field: the sheet at level 2 while an institute is shown. False otherwise.
    Q_INVOKABLE bool tapSpecialty();
    Q_INVOKABLE void pickImage();
    // The intro area: a chosen intro goes first, then the picker.
    Q_INVOKABLE void pickIntro();
    Q_INVOKABLE void removeIntro();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void argumentsChanged();
    void isFreeChanged();
    void isReadyChanged();
    void failedChanged();
    void mediaChanged();
    // Edit mode, two seconds after the record was put in: a short scroll to the top.
    void scrollToTopRequested();

private:
    void setIsFree(bool on);
    void setIsReady(bool on);
    void setFailed(bool on);

    QPointer<NewCourseController> m_controller;
    QVariantMap m_arguments;
    bool m_isNew = true;
    models::teacher::Courses m_course;
    bool m_isFree = false;
    bool m_isReady = false;
    bool m_failed = false;
    bool m_opening = false;
};

// Saves the course forms hand to the background tell the teacher's course list when they end.
namespace courseform {
void followSaves();
}
