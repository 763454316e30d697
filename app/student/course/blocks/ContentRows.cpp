/*
 * Mirrors the course controller's records into four list models and adds to each row the values
 * its card shows. One sync refreshes all four lists, whichever of the three connected signals
 * fired. The role functions read the controller at the time they run, so a row follows the
 * course's current state. Construction fills nothing: the lists stay empty until a signal arrives
 * or sync() is called.
 */
#include "student/course/blocks/ContentRows.h"

#include "core/values/Constans.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"
#include "student/course/blocks/CourseBlock.h"

namespace {
using models::course_details::SubCourse;

// The role names come from running `make` on a default record. It must therefore cope with empty
// fields and give the same keys for each record, as a key missing from that first run is not
// declared.
template <models::Record T, class Make>
void addRoles(RecordList<T> &list, Make make)
{
    QList<QByteArray> keys;
    for (const QString &key : make(T{}).keys())
        keys.append(key.toUtf8());
    list.setComputedRoles(keys, [make](const T &record, QVariantMap &row) { row.insert(make(record)); });
}

// A record without an id is no option: an empty optional equals neither 0 nor -1.
bool isAttendanceOption(const SubCourse &s) { return s.id == 0 || s.id == -1; }
} // namespace

ContentRows::ContentRows(CourseController *course) : QObject(course), m_course(course)
{
    // The lists are members and are destroyed before the QObject base deletes its children, so
    // having a parent does not delete them twice.
    for (RecordListModel *list :
         std::initializer_list<RecordListModel *>{&m_subCourses, &m_services, &m_notes, &m_attendances})
        list->setParent(this);
    addRoles(m_subCourses, [this](const SubCourse &s) {
        const auto &d = m_course->courseDetails();
        QVariantMap v = courseblocks::rowRoles(QStringLiteral("subCourse"), s, d, getLanguage());
        // The attendance block under its lectures.
        v.insert(QStringLiteral("attendanceRow"), s.hasAttendance == 1 && s.isPurchased == 1);
        return v;
    });
    addRoles(m_services, [this](const SubCourse &s) {
        const auto &d = m_course->courseDetails();
        QVariantMap v = courseblocks::rowRoles(QStringLiteral("service"), s, d, getLanguage());
        // The attendance options stand among the services but show no row here.
        v.insert(QStringLiteral("attendanceOption"), isAttendanceOption(s));
        // The empty check has to come first: last() needs an element, and addRoles runs this
        // function before a course may have loaded.
        v.insert(QStringLiteral("lastService"), !d.services.isEmpty() && d.services.last().id == s.id);
        return v;
    });
    addRoles(m_notes, [](const models::home::Notes &n) { return courserows::noteRow(n, getLanguage()).toMap(); });
    addRoles(m_attendances, [](const SubCourse &s) {
        return courserows::attendanceOption(s, constans().isLargeScreen(), getLanguage()).toMap();
    });
    for (auto signal :
         {&CourseController::courseDetailsChanged, &CourseController::attendancesChanged, &CourseController::changed})
        connect(course, signal, this, &ContentRows::sync);
}

void ContentRows::sync()
{
    const auto &d = m_course->courseDetails();
    m_subCourses.refresh(d.subCourses);
    m_services.refresh(d.services);
    m_notes.refresh(d.notes);
    m_attendances.refresh(m_course->attendances());
}
