/*
 * Sets the shared tree page up for one sub-course, with its own stored id, header load and
 * contents load. The constructor takes the page's arguments at once, so the id is known before the
 * getters are first read. Names come from the held header and stay empty until its id matches,
 * while the figures come from the details record. The parent course's id is read from the shared
 * constants, where the card taps store it.
 */
#include "teacher/course/tree/DetailsSubCoursePage.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/tree/TeacherTreeRules.h"

DetailsSubCourseState::DetailsSubCourseState(QObject *parent)
    : TreePageState({[] { return constans().teacherSubCourseId(); },
                     [](int id) { constans().setTeacherSubCourseId(id); },
                     &CourseTeacherController::currentSubCourseDetails, &CourseTeacherController::SubCourseDetails,
                     "sub-course header", "sub-course lectures"},
                    parent)
{
    // Taken while the page is built, so that its parts are made once for the sub-course shown.
    setArguments(Router::instance().pageArguments());
}

// Does not wait for the header: the value is whatever the tree stored last, and can be there
// before any load has ended.
int DetailsSubCourseState::courseId() const { return constans().teacherCourseId(); }

// A header left from another sub-course must not lend its names to this page, so both getters of
// names pass through this test.
bool DetailsSubCourseState::headerHeld() const
{
    return controller() && subCourseId() > 0 && controller()->currentSubCourse().id == subCourseId();
}

QString DetailsSubCourseState::name() const
{
    return headerHeld() ? controller()->currentSubCourse().name.translated() : QString();
}

QString DetailsSubCourseState::courseName() const
{
    return headerHeld() ? controller()->currentSubCourse().courseName.translated() : QString();
}

QString DetailsSubCourseState::title() const { return name(); }

QStringList DetailsSubCourseState::crumbLabels() const
{
    // Until the header is held the last two labels are empty, but the list keeps its three
    // entries, so each label still lines up with its target.
    return {translate(QStringLiteral("My Courses")), TeacherTreeRules::shortName(courseName()), name()};
}

QVariantList DetailsSubCourseState::crumbTargets() const
{
    // The last crumb is this page: it does nothing.
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::detailsCourse),
            QString(routes::detailsSubCourse)};
}

QString DetailsSubCourseState::subscribersText() const
{
    if (!controller())
        return {};
    const auto &count = controller()->subCourseDetailsModel().subscribersCount;
    return count ? QString::number(*count) : QString();
}

QString DetailsSubCourseState::durationText() const
{
    if (!controller())
        return {};
    // The term form puts a space before the hours unit, which the course page's figure does not
    // have.
    return TeacherTreeRules::termDurationText(controller()->subCourseDetailsModel().duration.value_or(QString()));
}

QString DetailsSubCourseState::lecturesText() const
{
    // A missing list gives empty text, while a list without lectures gives "0".
    if (!controller() || !controller()->subCourseDetailsModel().lectures)
        return {};
    return QString::number(controller()->subCourseDetailsModel().lectures->size());
}

bool DetailsSubCourseState::openSubscribers()
{
    // The header arrives before the contents do, so a held header alone does not mean that loading
    // has ended; the flag is tested as well.
    if (!controller() || controller()->isLoading() || !headerHeld())
        return false;
    return Router::instance().toNamed(routes::subscribers,
                                      {{QStringLiteral("record"), controller()->currentSubCourseMap()},
                                       {QStringLiteral("word"), QString(ItemTypeWords::subCourse)}});
}

bool DetailsSubCourseState::newLecture()
{
    // Only the id is required here. Before the header is held the two names go along as empty
    // texts.
    if (subCourseId() <= 0)
        return false;
    return Router::instance().toNamed(routes::newLectureCourse, {{QStringLiteral("courseName"), courseName()},
                                                                 {QStringLiteral("subCourseName"), name()},
                                                                 {QStringLiteral("subCourseId"), subCourseId()},
                                                                 {QStringLiteral("isNew"), true}});
}
