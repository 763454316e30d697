/*
 * Answers a teacher's requests for the institute list and for course saves. Both save routes share
 * one function, which checks the role, the content type and the fields, takes a new or held
 * course, lays the form over it and writes the whole course map back to the run's state. A refused
 * save returns before that write, so the state stays as it was. The institute list is built on
 * each request and stores nothing.
 */
#include "DevServer.h"
#include "RunState.h"

// The course form's institutes ("teacher/current_categories": two, each with its
// specialties, names in both languages; with `course_id` the course's own set, a
// third institute more) and its saves: "teacher/courses/create" and
// "teacher/courses/update", multipart, for a signed-in teacher. The course goes into the run's state under
// "teacherCourses" (by id); files are kept as their part's file name and size.
namespace devserver {
namespace {
const QString kCourses = QStringLiteral("teacherCourses");

// Text that parses whole as an integer becomes a JSON number, anything else stays text: "31" gives
// 31, while "1.5" and an empty field stay strings.
QJsonValue number(const QString &text)
{
    bool whole = false;
    const qint64 n = text.toLongLong(&whole);
    return whole ? QJsonValue(n) : QJsonValue(text);
}

// A form file field as "file:<name>:<bytes>"; the name when it is one.
QString fileName(const QString &field)
{
    // The section ends at the last part but one, so a colon inside the name survives:
    // "file:a:b.png:120" gives "a:b.png".
    return field.startsWith(QLatin1String("file:")) ? field.section(QLatin1Char(':'), 1, -2) : QString();
}

// Works on its own copy of the course; keys not named here, such as `is_approved`, pass through. A
// text field missing from the form reads as empty and replaces the held value, so an update must
// send them all.
QJsonObject courseFrom(const QHash<QString, QString> &f, QJsonObject course)
{
    const auto text = [&f](const char *key) { return f.value(QString::fromLatin1(key)); };
    course.insert(QStringLiteral("name"), QJsonObject{{"en", text("name_en")}, {"ar", text("name_ar")}});
    course.insert(QStringLiteral("description"),
                  QJsonObject{{"en", text("description_en")}, {"ar", text("description_ar")}});
    course.insert(QStringLiteral("price"), text("price"));
    course.insert(QStringLiteral("price_after_discount"), text("price_after_discount"));
    course.insert(QStringLiteral("has_attendance"), number(text("has_attendance")));
    course.insert(QStringLiteral("attendance_price"), text("attendance_price"));
    course.insert(QStringLiteral("second_category_id"), number(text("second_category_id")));
    course.insert(QStringLiteral("third_category_id"), number(text("third_category_id")));
    course.insert(QStringLiteral("whatsapp_link"), text("whatsapp_link"));
    // Without a new file part the key is left alone, so an update keeps the earlier video, and
    // likewise the image.
    if (const QString video = fileName(text("intro_video")); !video.isEmpty())
        course.insert(QStringLiteral("intro_video"), QStringLiteral("intro/") + video);
    if (const QString image = fileName(text("image")); !image.isEmpty())
        course.insert(QStringLiteral("media"), QJsonArray{QJsonObject{{"url", QStringLiteral("media/") + image}}});
    return course;
}

// Builds both levels: a specialty is a call without `thirds`, and its object then has no
// `third_categories` key.
QJsonObject category(qint64 id, const char *en, const char *ar, QJsonArray thirds = {})
{
    QJsonObject c{{"id", id},
                  {"name", QJsonObject{{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}}},
                  {"first_category_id", 1},
                  {"media", QJsonArray{}}};
    if (!thirds.isEmpty())
        c.insert(QStringLiteral("third_categories"), thirds);
    return c;
}

Reply categories(DevServer &s, const Request &r)
{
    if (run::user(s, r).value(QStringLiteral("role_id")).toInt() != 2)
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403);
    QJsonArray all{category(21, "Mathematics", "الرياضيات",
                            {category(31, "Algebra", "الجبر"), category(32, "Geometry", "الهندسة")}),
                   category(22, "Science", "العلوم",
                            {category(41, "Physics", "الفيزياء"), category(42, "Chemistry", "الكيمياء")})};
    // Only the presence of `course_id` counts; its value isn't read.
    if (r.query.hasQueryItem(QStringLiteral("course_id")))
        all.append(category(23, "Online Academy", "الأكاديمية الإلكترونية", {category(51, "Programming", "البرمجة")}));
    return ok(all, QString());
}

Reply save(DevServer &s, const Request &r, bool update)
{
    const QJsonObject teacher = run::user(s, r);
    if (teacher.value(QStringLiteral("role_id")).toInt() != 2)
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403);
    if (!r.header("Content-Type").startsWith("multipart/form-data"))
        return fail(pick(r, QJsonObject{{"en", "The form is not multipart"}, {"ar", "النموذج ليس متعدد الأجزاء"}}));
    const QHash<QString, QString> f = r.formFields();
    if (f.value(QStringLiteral("name_en")).isEmpty() && f.value(QStringLiteral("name_ar")).isEmpty())
        return fail(pick(r, QJsonObject{{"en", "The name field is required"}, {"ar", "حقل الاسم مطلوب"}}));
    QJsonObject all = s.state().value(kCourses).toObject();
    QJsonObject course;
    QString id;
    if (update) {
        id = f.value(QStringLiteral("course_id"));
        // Text that is no number converts to 0 and is refused along with negative ids. A positive
        // id the state doesn't hold starts from an empty object, without the defaults a new course
        // gets below.
        if (id.toLongLong() <= 0)
            return fail(pick(r, QJsonObject{{"en", "The course was not found"}, {"ar", "الدورة غير موجودة"}}));
        course = all.value(id).toObject();
    } else {
        // The first course in an empty state gets 3101. An update can store a course under any
        // positive id, so the counted id may be taken: with only 3102 held, the sum is 3102 and
        // the loop moves on to 3103.
        id = QString::number(3100 + all.size() + 1);
        while (all.contains(id))
            id = QString::number(id.toLongLong() + 1);
        course = QJsonObject{{"is_approved", 0},  {"subscribers_count", 0}, {"active", true},
                             {"intro_video", ""}, {"media", QJsonArray{}},  {"discount_percentage", "0"}};
    }
    course.insert(QStringLiteral("id"), id.toLongLong());
    course = courseFrom(f, course);
    all.insert(id, course);
    // `all` is a copy of the state's map, so the save takes effect only with this insert.
    s.state().insert(kCourses, all);
    const QJsonObject message = update ? QJsonObject{{"en", "The course was updated"}, {"ar", "تم تعديل الدورة"}}
                                       : QJsonObject{{"en", "The course was created"}, {"ar", "تم إنشاء الدورة"}};
    return ok(course, pick(r, message));
}
}

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/current_categories"), categories},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/create"),
                             [](DevServer &s, const Request &r) { return save(s, r, false); }},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/update"),
                             [](DevServer &s, const Request &r) { return save(s, r, true); }}, )
}
