/*
 * Runs the opening of a tree page for one item. The constructor and setArguments() settle the item
 * id, start() drops a needless run, and open() loads the header, then the contents, through the
 * member pointers in `Item`. Changes of the controller and of the app-wide tree setting are passed
 * on as one signal, shownChanged().
 */
#include "teacher/course/tree/TreePageState.h"

#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "teacher/course/TeacherCourseLog.h"

TreePageState::TreePageState(Item item, QObject *parent) : QObject(parent), m_item(item)
{
    m_controller = ControllerRegistry::instance().ensure<CourseTeacherController>();
    connect(m_controller, &CourseTeacherController::updated, this, &TreePageState::shownChanged);
    connect(m_controller, &CourseTeacherController::isLoadingChanged, this, &TreePageState::shownChanged);
    connect(&constans(), &Constans::teacherTreeFromHomeChanged, this, &TreePageState::shownChanged);
    m_itemId = m_item.held();
}

void TreePageState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariant id = arguments.value(QStringLiteral("id"));
    // Only a positive id replaces the held one: 12 is held and shown, while 0, a null or no id
    // leaves the item entered before.
    if (id.isValid() && !id.isNull() && id.toInt() > 0)
        m_item.hold(id.toInt());
    m_itemId = m_item.held();
    Q_EMIT itemChanged();
    Q_EMIT shownChanged();
}

void TreePageState::setFailed(bool on)
{
    if (m_failed == on)
        return;
    m_failed = on;
    Q_EMIT failedChanged();
}

void TreePageState::start()
{
    // A second call during an opening is dropped, so two runs can't share m_opening and m_failed.
    if (m_opening || m_itemId <= 0 || !m_controller)
        return;
    detach(open(), lcTeacherCourse, "tree page opening", Report::Log);
}

QCoro::Task<> TreePageState::open()
{
    // The page or the controller may be destroyed during a wait, so what is needed later is copied
    // to locals and the guarded pointers are checked before use.
    QPointer<TreePageState> self(this);
    QPointer<CourseTeacherController> c = m_controller;
    const int id = m_itemId;
    const Item item = m_item;
    m_opening = true;
    setFailed(false);
    const auto done = finally([self] {
        if (self)
            self->m_opening = false;
    });
    auto header = reported((c->*item.header)(id), lcTeacherCourse, item.headerWhat, Report::Log);
    const bool headerLoaded = co_await std::move(header);
    if (!c || !headerLoaded) {
        // No contents load follows, so nothing else would lower the flag.
        if (c)
            c->setIsLoading(false);
        if (self)
            setFailed(true);
        co_return;
    }
    auto contents = reported((c->*item.contents)(id), lcTeacherCourse, item.contentsWhat, Report::Log);
    const bool contentsLoaded = co_await std::move(contents);
    if (self && !contentsLoaded)
        setFailed(true);
}
