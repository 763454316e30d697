/*
 * Shows who subscribed to one course, sub-course or lecture. The constructor takes the item's
 * record and its word from the page arguments and turns the word into a kind; start() then asks
 * the CourseTeacherController for the load of that kind. The controller's signals lead to
 * refresh(), which brings the loaded list into the row model, and to shownChanged, on which the
 * header, crumbs and loading state are read again. The getters switch on the same kind, so they
 * read the record that this load fills.
 */
#include "teacher/billing/subscribers/SubscribersPage.h"

#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/billing/TeacherBillingLog.h"

using namespace subscriberspage;

namespace {
// The name of an argument record in the UI language ({ar, en} maps).
QString nameOf(const QVariant &name)
{
    // A value that is no map gives an empty map and so an empty text. Each language other than
    // "en" takes the "ar" name, and a missing name is not replaced by the other one.
    const QVariantMap map = name.toMap();
    return map.value(getLanguage() == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("ar")).toString();
}

// These names have to match the keys the constructor's lambda inserts.
const QList<QByteArray> kRowRoles{"nameText", "dateText", "detailText", "trailingKind", "trailingText", "isWithdrawn"};
} // namespace

SubscribersState::SubscribersState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<CourseTeacherController>())
{
    const QVariantMap arguments = Router::instance().pageArguments();
    m_record = arguments.value(QStringLiteral("record")).toMap();
    m_word = arguments.value(QStringLiteral("word")).toString();
    m_kind = kindOf(m_word);
    // Copied into a local so that the lambda holds the value itself and does not depend on this
    // object.
    const Kind kind = m_kind;
    m_rows.setComputedRoles(kRowRoles, [kind](const Subscriber &s, QVariantMap &map) {
        // The language is asked for each time a row is computed, not once when the page is built.
        const Row r = row(s, kind, getLanguage());
        map.insert(QStringLiteral("nameText"), r.name);
        map.insert(QStringLiteral("dateText"), r.date);
        map.insert(QStringLiteral("detailText"), r.phone);
        map.insert(QStringLiteral("trailingKind"), int(r.trailing));
        map.insert(QStringLiteral("trailingText"), r.trailingText);
        map.insert(QStringLiteral("isWithdrawn"), r.withdrawn);
    });
    connect(m_controller, &CourseTeacherController::updated, this, &SubscribersState::refresh);
    connect(m_controller, &CourseTeacherController::isLoadingChanged, this, &SubscribersState::shownChanged);
    // Takes in whatever the controller already holds, which may belong to an earlier page;
    // loading() is true until start(), so the loading view stands in front of it.
    refresh();
}

void SubscribersState::start()
{
    // The flag makes a second call do nothing, so the load is asked for once however often the
    // view calls this.
    if (m_started || !m_controller)
        return;
    m_started = true;
    Q_EMIT shownChanged();
    const int id = m_record.value(QStringLiteral("id")).toInt();
    const char *otherwise = "The service is not answering, try again later";
    switch (m_kind) {
    case Kind::Course:
        detach(m_controller->subscribersCourseDetails(id), lcTeacherBilling, "course subscribers", Report::Message,
               otherwise);
        break;
    case Kind::SubCourse:
        detach(m_controller->subscribersSubCourseDetails(id), lcTeacherBilling, "sub-course subscribers",
               Report::Message, otherwise);
        break;
    case Kind::Lecture:
        detach(m_controller->subscribersLectureDetails(id), lcTeacherBilling, "lecture subscribers", Report::Message,
               otherwise);
        break;
    case Kind::None: break;
    }
}

// Up from the start: until this page's own load has begun, the held record is another item's.
bool SubscribersState::loading() const
{
    // Without a controller this is false, since no load could begin or end.
    return m_kind != Kind::None && m_controller && (!m_started || m_controller->isLoading());
}

// Comes from the pushed record, so the name is known before the load has ended.
QString SubscribersState::nameText() const { return nameOf(m_record.value(QStringLiteral("name"))); }

// Empty for an unknown kind, and also when the loaded record carries no count.
std::optional<qint64> SubscribersState::count() const
{
    if (!m_controller)
        return std::nullopt;
    switch (m_kind) {
    case Kind::Course: return m_controller->subscribersCourse().subscribersCount;
    case Kind::SubCourse: return m_controller->subscribersSubCourse().subscribersCount;
    case Kind::Lecture: return m_controller->subscribersLecture().subscribersCount;
    case Kind::None: break;
    }
    return std::nullopt;
}

QString SubscribersState::countText() const
{
    const auto n = count();
    const QString label = translate(QStringLiteral("Subscribers"));
    // A count of 12 gives "12 " and the label, and a known 0 gives "0 " and the label; an unknown
    // count leaves the label alone.
    return n ? QString::number(*n) + QLatin1Char(' ') + label : label;
}

Name SubscribersState::categoryName() const
{
    if (!m_controller)
        return {};
    switch (m_kind) {
    case Kind::Course: return m_controller->subscribersCourse().secondCategoryName;
    case Kind::SubCourse: return m_controller->subscribersSubCourse().secondCategoryName;
    case Kind::Lecture: return m_controller->subscribersLecture().secondCategoryName;
    case Kind::None: break;
    }
    return {};
}

QString SubscribersState::categoryText() const { return categoryName().translated(); }

QStringList SubscribersState::crumbLabels() const
{
    if (!m_controller)
        return {};
    switch (m_kind) {
    // The two empty texts belong to levels a course does not have; the rule function leaves them
    // out for this kind.
    case Kind::Course: return subscriberspage::crumbLabels(m_kind, m_controller->subscribersCourse().name, {}, {});
    case Kind::SubCourse: {
        const auto &r = m_controller->subscribersSubCourse();
        return subscriberspage::crumbLabels(m_kind, r.courseName.translated(), r.name.translated(), {});
    }
    case Kind::Lecture: {
        const auto &r = m_controller->subscribersLecture();
        // The names come from two places: course and lecture from the loaded record, the
        // sub-course from the pushed one, where it is an {ar, en} map.
        return subscriberspage::crumbLabels(m_kind, r.courseName.translated(),
                                            nameOf(m_record.value(QStringLiteral("sub_course_name"))),
                                            r.name.translated());
    }
    case Kind::None: break;
    }
    return {};
}

QVariantList SubscribersState::crumbTargets() const
{
    return subscriberspage::crumbTargets(m_kind, constans().teacherTreeFromHome());
}

int SubscribersState::courseId() const { return constans().teacherCourseId(); }

// Null stands for no controller, an unknown kind or a record without a list, while an empty list
// gives a valid pointer. The pointer leads into the controller's own record, so use it at once and
// do not keep it across a load.
const QList<SubscribersState::Subscriber> *SubscribersState::subscribers() const
{
    if (!m_controller)
        return nullptr;
    const std::optional<QList<Subscriber>> *list = nullptr;
    switch (m_kind) {
    case Kind::Course: list = &m_controller->subscribersCourse().subscribers; break;
    case Kind::SubCourse: list = &m_controller->subscribersSubCourse().subscribers; break;
    case Kind::Lecture: list = &m_controller->subscribersLecture().subscribers; break;
    case Kind::None: break;
    }
    // *list tests whether the optional holds a value, and **list is the list inside it.
    return list && *list ? &**list : nullptr;
}

void SubscribersState::refresh()
{
    const QList<Subscriber> *list = subscribers();
    const QList<Subscriber> shown = list ? *list : QList<Subscriber>();
    // The controller tells every change of the tree; the rows change only with this list.
    const QList<Subscriber> &held = m_rows.records();
    // Records are compared in order through their JSON, so a changed field and a changed order
    // both count. Equal lists skip setRecords(), which spares the view a refill when the
    // controller signals something else.
    bool same = held.size() == shown.size();
    // Testing same first also keeps at(i) in range: with 3 held and 2 new records the loop does
    // not start.
    for (qsizetype i = 0; same && i < shown.size(); ++i)
        same = held.at(i).toJson() == shown.at(i).toJson();
    if (!same)
        m_rows.setRecords(shown);
    // Sent even when the rows stay, because the count, category or crumbs may have changed without
    // the list.
    Q_EMIT shownChanged();
}

PEXA_ROUTES(RouteDef{
    routes::subscribers,
    RouteTable::page(QStringLiteral("Pexa.Teacher.Billing"), QStringLiteral("subscribers/Subscribers.qml")),
    {},
    {}})
