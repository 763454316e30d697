/*
 * Runs the course form from its route arguments to its save. The arguments pick new or edit mode,
 * then start() launches open(), which empties the shared NewCourseController, waits for the
 * categories and only then fills in a record. The field texts live in that registered controller,
 * which the term and lecture forms use too, so the emptying must come before the filling. Save
 * checks the form and then either sends the change directly or queues a background task, whose end
 * reloads the teacher's course list.
 */
#include "teacher/course/forms/NewCoursePage.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/BackgroundTasks.h"
#include "core/services/ServiceLocator.h"
#include "core/shell/Toast.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/time/ClockTimer.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/TeacherHomeLists.h"
#include "teacher/course/forms/CategoriesSheet.h"
#include "teacher/course/forms/CourseFormRules.h"
#include "teacher/course/forms/SubFormPages.h"
#include "teacher/course/tree/TeacherTreeRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

using namespace courseform;

NewCourseState::NewCourseState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<NewCourseController>())
{
    connect(m_controller, &NewCourseController::imageChanged, this, &NewCourseState::mediaChanged);
    connect(m_controller, &NewCourseController::introChanged, this, &NewCourseState::mediaChanged);
}

void NewCourseState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariantList list = arguments.value(QStringLiteral("arguments")).toList();
    // An absent or empty list means new mode. `[false]` without a course still means edit mode,
    // but with an empty record, so courseId() gives 0.
    m_isNew = list.isEmpty() || list.first().toBool();
    m_course = {};
    if (!m_isNew && list.size() > 1)
        m_course = recordFrom<models::teacher::Courses>(list.at(1), "course form: the course");
    Q_EMIT argumentsChanged();
}

QString NewCourseState::title() const
{
    return translate(m_isNew ? QStringLiteral("New courses") : QStringLiteral("Edit courses"));
}

QStringList NewCourseState::crumbLabels() const { return {translate(QStringLiteral("My Courses")), title()}; }

QVariantList NewCourseState::crumbTargets() const
{
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::newCourse)};
}

QString NewCourseState::imageSource() const
{
    const QString image = m_controller ? m_controller->image() : QString();
    if (image.isEmpty() || isServerAddress(image))
        return image;
    return QUrl::fromLocalFile(image).toString();
}

QString NewCourseState::introName() const
{
    // The namespace is spelled out because a bare introName would name this member function
    // instead.
    return m_controller ? courseform::introName(m_controller->intro()) : QString();
}

void NewCourseState::setIsFree(bool on)
{
    if (m_isFree == on)
        return;
    m_isFree = on;
    Q_EMIT isFreeChanged();
}

void NewCourseState::setIsReady(bool on)
{
    if (m_isReady == on)
        return;
    m_isReady = on;
    Q_EMIT isReadyChanged();
}

void NewCourseState::setFailed(bool on)
{
    if (m_failed == on)
        return;
    m_failed = on;
    Q_EMIT failedChanged();
}

void NewCourseState::start()
{
    // A second tap on "Try again" during an opening is ignored, so two openings cannot clear and
    // fill the same controller in turns.
    if (m_opening || !m_controller)
        return;
    detach(open(), lcTeacherCourse, "course form opening", Report::Log);
}

QCoro::Task<> NewCourseState::open()
{
    QPointer<NewCourseState> self(this);
    m_opening = true;
    // Runs on each way out of the coroutine, an exception included; otherwise start() would refuse
    // every later try.
    const auto done = finally([self] {
        if (self)
            self->m_opening = false;
    });
    setFailed(false);
    setIsReady(false);
    m_controller->clearCourseData();
    auto load = reported(m_controller->getCategories(m_isNew, courseId()), lcTeacherCourse, "course form categories",
                         Report::Log);
    const std::optional<bool> replied = co_await std::move(load);
    // The page or the controller may have been destroyed during the wait, so both are checked
    // before a member is touched.
    if (!self || !m_controller)
        co_return;
    if (!replied.value_or(false)) {
        // No reply: the loading view offers "Try again"; the bar still leads away.
        setFailed(true);
        co_return;
    }
    if (m_isNew) {
        setIsReady(true);
        m_controller->setIsLoading(false);
        co_return;
    }
    m_controller->fillCourseData(m_course);
    m_controller->setIsLoading(false);
    // The cover lifts about 2100 ms after the fill: 2000 ms to the scroll request, then 100 ms for
    // the scroll. The coroutine has ended by then, so each callback checks the page again.
    afterDelay(kReadyDelay, [self] {
        if (!self)
            return;
        Q_EMIT self->scrollToTopRequested();
        afterDelay(kScrollMs, [self] {
            if (self)
                self->setIsReady(true);
        });
    });
}

void NewCourseState::priceEdited(const QString &text)
{
    // A zero price also clears the settings that depend on a price. Text that cannot be read as a
    // price leaves the free flag as it was.
    switch (readPrice(text)) {
    case PriceReading::Free:
        setIsFree(true);
        m_controller->setIsChecked(false);
        m_controller->setHasAttendance(false);
        m_controller->setAttendancePriceController({});
        m_controller->setPriceAfterDiscountController({});
        break;
    case PriceReading::Paid: setIsFree(false); break;
    case PriceReading::Unread: break;
    }
}

void NewCourseState::tapInstitute()
{
    // The specialty and third category are emptied whether or not an institute is then chosen;
    // closing the sheet does not restore them here.
    CategoriesSheetState::open(CategoriesSheetState::Institute);
    m_controller->setSpecialtyController({});
    m_controller->setThirdCategoryId(0);
}

bool NewCourseState::tapSpecialty()
{
    if (m_controller->instituteController().isEmpty())
        return false;
    CategoriesSheetState::open(CategoriesSheetState::Specialty);
    return true;
}

void NewCourseState::pickImage()
{
    detach(m_controller->uploadImage(), lcTeacherCourse, "course image pick", Report::Log);
}

void NewCourseState::pickIntro()
{
    m_controller->setIntro({});
    detach(m_controller->uploadIntro(), lcTeacherCourse, "course intro pick", Report::Log);
}

void NewCourseState::removeIntro() { m_controller->setIntro({}); }

void NewCourseState::save()
{
    NewCourseController *c = m_controller;
    if (!c || !c->newCourseValidate(!m_isFree))
        return;
    // The description test below reads the controller's texts, so the editors must be read into
    // them first. One language is enough.
    c->readEditors();
    if (c->descriptionArController().isEmpty() && c->descriptionEnController().isEmpty()) {
        showCustomSnackBar(translate(QStringLiteral("Description field is required")));
        return;
    }
    if (c->image().isEmpty()) {
        showCustomSnackBar(translate(QStringLiteral("The Image is required")));
        return;
    }
    if (c->intro().isEmpty()) {
        showCustomSnackBar(translate(QStringLiteral("The Attach Intro is required")));
        return;
    }
    // An intro that is still a server address needs no upload, so the update goes out at once. A
    // new course or a newly picked intro takes the background route.
    if (!m_isNew && isServerAddress(c->intro())) {
        detach(c->editCourse(courseId(), !m_isFree), lcTeacherCourse, "course update", Report::Log);
        return;
    }
    // Connected before the task is registered, so that its end cannot be missed.
    followSaves();
    const QString fun = m_isNew ? QStringLiteral("createCourse") : QStringLiteral("updateCourse");
    const QString id =
        locator().get<BackgroundTasks>().registerOneOff(QUuid::createUuid().toString(QUuid::WithoutBraces), fun,
                                                        kTaskDelay, true, c->courseTaskInput(m_isNew, courseId()));
    // Without a task id nothing was queued, so the form stays open with its entries.
    if (id.isEmpty())
        return;
    // The message bar stays: the save's outcome is told there later.
    closeAllLoading();
    Toast::instance().dismiss();
    Router::instance().back();
}

namespace courseform {
void followSaves()
{
    static QPointer<BackgroundTasks> followed;
    auto &tasks = locator().get<BackgroundTasks>();
    // One connection per BackgroundTasks object: without this test, each further save would add
    // another list reload to every finished task. If the service is replaced, the pointer no
    // longer matches and the new one is connected.
    if (followed == &tasks)
        return;
    followed = &tasks;
    QObject::connect(&tasks, &BackgroundTasks::taskFinished, &tasks, [](const QString &name, bool accepted) {
        // These names must match the ones save() registers, or the list is not reloaded.
        if (!accepted || (name != QLatin1String("createCourse") && name != QLatin1String("updateCourse")))
            return;
        if (TeacherHomeLists *lists = teachercourse::homeLists())
            detach(lists->getCourses(0), lcTeacherCourse, "course list reload", Report::Log);
    });
}
} // namespace courseform
