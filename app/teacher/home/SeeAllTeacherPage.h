#pragma once

#include "teacher/home/HomeTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// All the teacher's courses or all his active classes, page by page: the first
// page after the first frame, the next within reach of the end while fewer are
// held than the total (the controller's paging picks it), a pull back to the first page, and the add button.
class SeeAllTeacherState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeTeacherController *home READ home CONSTANT)
    // The route's arguments, taken once when the page is built: `title` (a text key) and `isCourseActive`.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY kindChanged)
    Q_PROPERTY(bool isCourseActive READ isCourseActive NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY kindChanged)
    // The held list of the page's kind.
    Q_PROPERTY(RecordListModel *items READ items NOTIFY kindChanged)
    // The last page asked for.
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    // The first page failed: "Try again" over what is held.
    Q_PROPERTY(bool failed READ failed NOTIFY pageChanged)

public:
    explicit SeeAllTeacherState(QObject *parent = nullptr);

    HomeTeacherController *home() const { return m_home; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool isCourseActive() const { return m_isCourseActive; }
    QString title() const;
    RecordListModel *items() const;
    int page() const { return m_page; }
    bool failed() const { return m_failed; }

    // After the first frame, from a pull and from "Try again": page 0.
    Q_INVOKABLE void start();
    QCoro::Task<> load(int page);
    // The list came within reach of its end.
    Q_INVOKABLE void endReached();
    // The add button: a new class or a new course.
    Q_INVOKABLE bool openNew();
    Q_INVOKABLE bool openCurrentCourses();

Q_SIGNALS:
    void kindChanged();
    void pageChanged();

private:
    int held() const;
    const TotalPaging *paging() const;

    QPointer<HomeTeacherController> m_home;
    QVariantMap m_arguments;
    QString m_titleKey;
    bool m_isCourseActive = false;
    int m_page = 0;
    bool m_failed = false;
};
