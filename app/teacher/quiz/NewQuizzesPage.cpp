/*
 * Runs the page that creates a quiz or edits one, with the quiz's data held in the shared
 * QuizzTeacherController. setArguments() supplies the id and start() then picks the mode from it,
 * so they must run in that order. submit() either updates the quiz or checks the names and creates
 * it, after which the page switches to editing the new quiz. Title and breadcrumbs are computed
 * when read, and shownChanged tells their readers to read again.
 */
#include "teacher/quiz/NewQuizzesPage.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/tree/TeacherTreeRules.h"
#include "teacher/quiz/QuizzAuthorRules.h"
#include "teacher/quiz/QuizzSheets.h"
#include "teacher/quiz/QuizzTeacherLog.h"

NewQuizzesState::NewQuizzesState(QObject *parent) : QObject(parent)
{
    m_controller = ControllerRegistry::instance().find<QuizzTeacherController>();
    connect(m_controller, &QuizzTeacherController::nameEnControllerChanged, this, &NewQuizzesState::shownChanged);
    connect(m_controller, &QuizzTeacherController::questionTypeSheetRequested, this, &NewQuizzesState::openTypeSheet);
    // The course controller may be absent, and the lecture then falls back to defaults in the
    // crumbs and to Constans in lectureId().
    if (CourseTeacherController *course = m_controller->courseTeacherController())
        connect(course, &CourseTeacherController::updated, this, &NewQuizzesState::shownChanged);
    connect(&constans(), &Constans::teacherTreeFromHomeChanged, this, &NewQuizzesState::shownChanged);
    connect(&constans(), &Constans::teacherCourseIdChanged, this, &NewQuizzesState::shownChanged);
    // The title depends on the mode, so emitting modeChanged is enough to refresh the shown texts
    // too.
    connect(this, &NewQuizzesState::modeChanged, this, &NewQuizzesState::shownChanged);
}

void NewQuizzesState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariant id = arguments.value(QStringLiteral("id"));
    // A missing, null or non-numeric id ends as 0, which start() takes as a new quiz.
    m_quizzId = id.isValid() && !id.isNull() ? id.toInt() : 0;
    Q_EMIT modeChanged();
}

QString NewQuizzesState::title() const
{
    if (m_fromUpdate)
        return m_controller ? m_controller->nameEnController() : QString();
    return translate(QStringLiteral("New Quiz"));
}

QStringList NewQuizzesState::crumbLabels() const
{
    CourseTeacherController *course = m_controller ? m_controller->courseTeacherController() : nullptr;
    const models::teacher::Lectures lecture = course ? course->lecture() : models::teacher::Lectures{};
    return {translate(QStringLiteral("My Courses")), lecture.courseName.translated(),
            lecture.subCourseName.translated(), lecture.name.translated(), title()};
}

// Five entries that match crumbLabels() by position, so a change to one list needs the same in the
// other. The last is empty, as it stands for this page itself.
QVariantList NewQuizzesState::crumbTargets() const
{
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::detailsCourse),
            QString(routes::detailsSubCourse), QString(routes::detailsLecture), QString()};
}

int NewQuizzesState::courseId() const { return constans().teacherCourseId(); }

// The loaded lecture's id comes first; the stored one serves when there is no course controller or
// its lecture has no id.
int NewQuizzesState::lectureId() const
{
    CourseTeacherController *course = m_controller ? m_controller->courseTeacherController() : nullptr;
    const std::optional<qint64> id = course ? course->lecture().id : std::nullopt;
    return id ? int(*id) : constans().teacherLectureId();
}

void NewQuizzesState::start()
{
    m_fromUpdate = m_quizzId > 0;
    Q_EMIT modeChanged();
    if (!m_controller)
        return;
    if (m_fromUpdate) {
        // Set before the load is started, so the page is already marked as loading while the
        // request runs.
        m_controller->setIsLoading(true);
        detach(m_controller->getInitData(m_quizzId), lcQuizAuthor, "quiz load", Report::Message);
        return;
    }
    // The controller is shared and may still hold the texts of a quiz opened earlier, so a new
    // quiz starts by clearing them.
    m_controller->setNameEnController(QString());
    m_controller->setNameArController(QString());
    m_controller->setReplaysController(QString());
}

// One name in either language is enough. The message is Arabic for a stored "ar" and English for
// any other value.
QString NewQuizzesState::missingNameMessage(const QString &nameEn, const QString &nameAr, const QString &storedLang)
{
    if (!nameEn.isEmpty() || !nameAr.isEmpty())
        return {};
    return storedLang == QLatin1String("ar") ? QStringLiteral("حقل الاسم مطلوب")
                                             : QStringLiteral("The Name field is required");
}

void NewQuizzesState::submit()
{
    // While a save is running a further press is ignored, so it can't send the same quiz again.
    if (!m_controller || m_controller->saving())
        return;
    if (m_fromUpdate) {
        detach(m_controller->updateQuizz(), lcQuizAuthor, "quiz update", Report::Message);
        return;
    }
    const QString missing = missingNameMessage(m_controller->nameEnController(), m_controller->nameArController(),
                                               LanguageStore::instance().lang());
    if (!missing.isEmpty()) {
        showCustomSnackBar(missing, true);
        return;
    }
    detach(create(), lcQuizAuthor, "quiz create", Report::Message);
}

QCoro::Task<> NewQuizzesState::create()
{
    // The page or the controller may be destroyed during the wait. Both are held weakly and tested
    // before a member is touched again.
    QPointer<NewQuizzesState> self(this);
    QPointer<QuizzTeacherController> quiz = m_controller;
    const int before = quiz->currentQuizz();
    // The current quiz is set to 0 so that a positive value afterwards can only come from this
    // creation. If it is still 0, the earlier id is put back and the page stays in its new-quiz
    // mode.
    quiz->setCurrentQuizz(0);
    auto send = quiz->createQuizz(lectureId());
    co_await std::move(send);
    if (!self || !quiz)
        co_return;
    if (quiz->currentQuizz() <= 0) {
        quiz->setCurrentQuizz(before);
        co_return;
    }
    // Once created the page edits that quiz: a second "Next" would make another one.
    m_quizzId = quiz->currentQuizz();
    m_fromUpdate = true;
    Q_EMIT modeChanged();
    // Loads the new quiz through the same call that start() uses when editing.
    auto load = quiz->getInitData(m_quizzId);
    co_await std::move(load);
}

void NewQuizzesState::openTypeSheet() { QuizzSheets::instance().openQuestionType(); }

void NewQuizzesState::openQuestion(int id, int multi)
{
    if (!m_controller)
        return;
    const QVariantMap arguments{{QStringLiteral("fromUpdate"), true}, {QStringLiteral("id"), id}};
    // A multi of 0 opens the right-or-wrong page and any other value the choice page. The
    // controller is prepared for the question before the route opens.
    if (multi == 0) {
        m_controller->initRightWrongQuestion(id);
        Router::instance().toNamed(routes::rightAndWrongQuestion, arguments);
    } else {
        m_controller->initMultiAnswerQuestion(id);
        Router::instance().toNamed(routes::chooseTheAnswerQuestion, arguments);
    }
}

void NewQuizzesState::deleteQuestion(int id)
{
    if (!m_controller)
        return;
    detach(m_controller->deleteItem(id, QString(ItemTypeWords::quizzQuestion)), lcQuizAuthor, "question delete",
           Report::Message);
}
