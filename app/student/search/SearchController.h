#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/SearchModels.h"
#include "models/teacher/CourseTeacherModels.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The one search text of the student side and the teacher's search page, and
// the last results. Every reply carries the number of its search: only the
// latest search's reply is shown.
class SearchController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the views that search")
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The found courses, teachers, sub-courses and lectures, each row with the
    // role `closed` (locked or blocked): a mark changes its row in place, a new
    // search replaces them.
    Q_PROPERTY(RecordListModel *foundCourses READ foundCourses CONSTANT)
    Q_PROPERTY(RecordListModel *foundTeachers READ foundTeachers CONSTANT)
    Q_PROPERTY(RecordListModel *foundSubCourses READ foundSubCourses CONSTANT)
    Q_PROPERTY(RecordListModel *foundLectures READ foundLectures CONSTANT)
    // A search succeeded since the result was last cleared.
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(QVariantMap teacherResult READ teacherResultMap NOTIFY teacherResultChanged)
    // The teacher's found courses, sub-courses and lectures in reply order; a list the reply lacks is empty.
    Q_PROPERTY(RecordListModel *teacherCourses READ teacherCourses CONSTANT)
    Q_PROPERTY(RecordListModel *teacherSubCourses READ teacherSubCourses CONSTANT)
    Q_PROPERTY(RecordListModel *teacherLectures READ teacherLectures CONSTANT)

public:
    explicit SearchController(QObject *parent = nullptr);

    // The registered one, registered first when there is none.
    static SearchController *ensure();
    void onInit() override;

    QString text() const { return m_text; }
    void setText(const QString &text);

    // The student search over the three chosen levels; a transport failure
    // goes on after the flag is lowered.
    QCoro::Task<> getSearchResult();
    // The teacher's own search; keeps the last result on a failure.
    QCoro::Task<> getTeacherSearchResult();

    // The pages' field: a change searches from the third character on, a
    // non-empty submit always.
    Q_INVOKABLE void textEdited(const QString &text);
    Q_INVOKABLE void submitted(const QString &text);
    // The same rule on the teacher's search pages, for the teacher's search.
    Q_INVOKABLE void teacherTextEdited(const QString &text);
    Q_INVOKABLE void teacherSubmitted(const QString &text);
    // A level panel's search row (the home's when `panel` is null, or the
    // LevelPanel given, the notes store's): a submit (`fromSubmit`) or its button.
    Q_INVOKABLE void searchFromPanel(bool fromSubmit, QObject *panel = nullptr);
    // The same row clicked or typed in: it stays up (see LevelPanel::searchInUse).
    Q_INVOKABLE void panelInUse(QObject *panel = nullptr);
    // The row was made: an opened row starts empty; the one made again for
    // its fade-out as it searches keeps the text, which the search page shows.
    Q_INVOKABLE void rowMade();
    // The back arrow of the search page: the text goes.
    Q_INVOKABLE void clearText() { setText(QString()); }
    // For the pages: started without waiting.
    Q_INVOKABLE void search();
    Q_INVOKABLE void searchTeacher();

    // The query of both searches, built from the typed key and the level ids only.
    static QString searchPath(const QString &key, qint64 first, qint64 second, qint64 third);
    static QString teacherSearchPath(const QString &key);

    // The last result, with its rows as they are now.
    models::search::Search result() const;
    RecordListModel *foundCourses() { return &m_courses; }
    RecordListModel *foundTeachers() { return &m_teachers; }
    RecordListModel *foundSubCourses() { return &m_subCourses; }
    RecordListModel *foundLectures() { return &m_lectures; }
    bool hasResult() const { return m_hasResult; }
    const models::teacher::SearchTeacher &teacherResult() const { return m_teacherResult; }
    QVariantMap teacherResultMap() const { return m_teacherResult.toMap(); }
    RecordListModel *teacherCourses() { return &m_teacherCourses; }
    RecordListModel *teacherSubCourses() { return &m_teacherSubCourses; }
    RecordListModel *teacherLectures() { return &m_teacherLectures; }

Q_SIGNALS:
    void textChanged();
    void resultChanged();
    void teacherResultChanged();
    void changed();

private:
    QString m_text;
    bool m_leavingRow = false;
    void showResult(models::search::Search result);
    RecordList<models::search::Course> m_courses{1000};
    RecordList<models::category::Teacher> m_teachers{1000};
    RecordList<models::search::Lecture> m_subCourses{1000};
    RecordList<models::search::Lecture> m_lectures{1000};
    bool m_hasResult = false;
    models::teacher::SearchTeacher m_teacherResult;
    RecordList<models::teacher::Courses> m_teacherCourses{1000};
    RecordList<models::teacher::SubCourses> m_teacherSubCourses{1000};
    RecordList<models::teacher::Lectures> m_teacherLectures{1000};
    int m_searchTag = 0;
    int m_teacherTag = 0;
};

// For the views that search: the registered controller, registered first when there is none.
class SearchControllers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SearchControllers(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE QObject *ensure() const;
};

// The binding of the teacher's search page: registers the controller on first use.
namespace SearchControllerBinding {
void dependencies();
}
