#include "DevServer.h"
#include "TeacherTree.h"

#include <QRegularExpression>

// The demo teacher's (201) notification center: the targets he may send to
// (courses 12, 7 and 15 with `name_ar`, three sub-courses, three lectures and
// three students, 41 without a first name; names in both languages) and the
// send, which reads the form, refuses a missing title or body and any id
// outside those lists, and is taken otherwise. POST "dev/notifications"
// `{"empty_message": true}` makes a taken send answer an empty message for the run.
// Another teacher has no targets; a visitor and a student get the course tree's refusals.
namespace devserver {
namespace {
using teachertree::isOwner;
using teachertree::refusal;

const QString kQuiet = QStringLiteral("notificationsEmptyMessage");

QJsonObject named(qint64 id, const char *en, const char *ar)
{
    return QJsonObject{{"id", id}, {"name", QJsonObject{{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}}}};
}

QJsonObject withArabic(QJsonObject o)
{
    o.insert(QStringLiteral("name_ar"), o.value(QStringLiteral("name")).toObject().value(QStringLiteral("ar")));
    return o;
}

QJsonObject targets()
{
    const QJsonArray courses{withArabic(named(12, "Algebra (Grade 10)", "الجبر (الصف العاشر)")),
                             withArabic(named(7, "Physics (Term 2) (A)", "الفيزياء (الفصل الثاني) (أ)")),
                             withArabic(named(15, "Chemistry Basics", "أساسيات الكيمياء"))};
    const QJsonArray subCourses{named(21, "First Term", "الفصل الأول"), named(22, "Second Term", "الفصل الثاني"),
                                named(23, "Revision Week", "أسبوع المراجعة")};
    const QJsonArray classes{withArabic(named(31, "Linear equations", "المعادلات الخطية")),
                             withArabic(named(32, "Vectors", "المتجهات")), withArabic(named(33, "Optics", "البصريات"))};
    const QJsonArray students{
        QJsonObject{{"id", 40}, {"first_name", "Sara"}, {"last_name", "Khaled"}},
        QJsonObject{{"id", 41}, {"last_name", "Nasser"}},
        QJsonObject{{"id", 42}, {"first_name", QString::fromUtf8("محمد")}, {"last_name", QString::fromUtf8("العلي")}}};
    return QJsonObject{{"courses", courses}, {"sub_courses", subCourses}, {"classes", classes}, {"students", students}};
}

QJsonObject noTargets()
{
    return QJsonObject{{"courses", QJsonArray()},
                       {"sub_courses", QJsonArray()},
                       {"classes", QJsonArray()},
                       {"students", QJsonArray()}};
}

Reply said(const Request &r, bool success, const char *en, const char *ar)
{
    return envelope(success, pick(r, QJsonObject{{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}}));
}

Reply lists(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    return ok(isOwner(s, r) ? targets() : noTargets());
}

// True when every "<list>[n]" field of the form names an id of that list.
bool onlyOffered(const QHash<QString, QString> &form, const QJsonObject &offered)
{
    static const QRegularExpression key(
        QStringLiteral("^(course_ids|sub_course_ids|class_ids|student_ids)\\[\\d+\\]$"));
    static const QHash<QString, QString> listOf{{"course_ids", "courses"},
                                                {"sub_course_ids", "sub_courses"},
                                                {"class_ids", "classes"},
                                                {"student_ids", "students"}};
    for (auto it = form.begin(); it != form.end(); ++it) {
        const auto m = key.match(it.key());
        if (!m.hasMatch())
            continue;
        bool isNumber = false;
        const qint64 id = it.value().toLongLong(&isNumber);
        if (!isNumber)
            return false;
        bool found = false;
        for (const QJsonValue &v : offered.value(listOf.value(m.captured(1))).toArray())
            found = found || v.toObject().value(QStringLiteral("id")).toInteger() == id;
        if (!found)
            return false;
    }
    return true;
}

Reply create(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QHash<QString, QString> form = r.formFields();
    if (form.value(QStringLiteral("title")).isEmpty() || form.value(QStringLiteral("body")).isEmpty())
        return said(r, false, "The title and the body are required", "العنوان ونص الإشعار مطلوبان");
    if (!onlyOffered(form, isOwner(s, r) ? targets() : noTargets()))
        return said(r, false, "You can only notify your own courses and students",
                    "يمكنك إرسال الإشعارات لكورساتك وطلابك فقط");
    if (s.state().value(kQuiet).toBool())
        return envelope(true, QString());
    return said(r, true, "The notification was sent", "تم إرسال الإشعار");
}

Reply quiet(DevServer &s, const Request &r)
{
    s.state().insert(kQuiet, r.jsonBody().value(QStringLiteral("empty_message")).toBool());
    return ok(QJsonValue::Null);
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/notifications/lists"), lists},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/notifications/create"), create},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("dev/notifications"), quiet}, )
}
