/*
 * Answers two catalogue calls with fixed sample data: the courses locked behind a shared order,
 * and the refund of one item. Both handlers read only the request and keep nothing in the server,
 * so asking again gives the same answer and a refund leaves no trace. A refund call first checks
 * for the refused item, then works out a status, and only then splits into the quote and the
 * refund itself.
 */
#include "DevServer.h"
#include "Pictures.h"

#include <QJsonArray>

// Catalogue cards: the courses a friends' coupon keeps locked and the partial
// refund of a subscribed item (a quote first, then the refund).
namespace devserver {
namespace {
QJsonObject bilingual(const char *en, const char *ar)
{
    return {{QStringLiteral("en"), QString::fromUtf8(en)}, {QStringLiteral("ar"), QString::fromUtf8(ar)}};
}

QJsonObject lockedCourse(const Request &r, qint64 id, QJsonObject name, const char *first, const char *last)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("description"), bilingual("", "")},
            {QStringLiteral("is_locked"), 1},
            {QStringLiteral("is_blocked"), 0},
            {QStringLiteral("teacher_first_name"), QString::fromUtf8(first)},
            {QStringLiteral("teacher_last_name"), QString::fromUtf8(last)},
            {QStringLiteral("teacher_image"), pictureUrl(r, QStringLiteral("teacher"), 201)},
            {QStringLiteral("second_category_name"), bilingual("College of Engineering", "كلية الهندسة")},
            {QStringLiteral("created_at"), QStringLiteral("2026-09-01T08:00:00.000000Z")},
            {QStringLiteral("updated_at"), QStringLiteral("2026-09-01T08:00:00.000000Z")},
            {QStringLiteral("has_media"), true},
            {QStringLiteral("media"),
             QJsonArray{QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("url"), pictureUrl(r, QStringLiteral("course"), id)}}}}};
}

// Courses 305 and 306 were bought together with a friends' coupon; 12 KD unlock them.
Reply lockedCourses(DevServer &, const Request &r)
{
    // A missing or non-numeric course_id becomes 0 here and so gets the refusal below. Either
    // valid id returns both courses, since one payment covers the pair.
    const qint64 id = r.query.queryItemValue(QStringLiteral("course_id")).toLongLong();
    if (id != 305 && id != 306)
        return fail(pick(r, bilingual("This course is not locked", "هذا الكورس غير مقفل")));
    return ok(QJsonObject{
        {QStringLiteral("courses"),
         QJsonArray{lockedCourse(r, 305, bilingual("Linear Algebra", "الجبر الخطي"), "Omar", "Saleh"),
                    lockedCourse(r, 306, bilingual("Engineering Drawing", "الرسم الهندسي"), "عبدالرحمن", "الكندري")}},
        {QStringLiteral("amount_to_pay"), 12},
        {QStringLiteral("order_id"), 731}});
}

// Item 999 cannot be refunded. Course 41 came in a package: its refund takes
// the package's three courses with it.
Reply partialRefund(DevServer &, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const QString type = body.value(QStringLiteral("type")).toString();
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    // Only the JSON number 1 asks for a quote: a missing field, true or the string "1" reads as 0
    // and goes on to the refund answer.
    const bool quote = body.value(QStringLiteral("check_only")).toInteger() == 1;
    if (id == 999)
        return fail(pick(r, bilingual("This item cannot be refunded", "لا يمكن استرداد هذا العنصر")));
    // Decided before the id ranges, and the type counts too: a Course with id 41 gets status 4, id
    // 903 gets 3, id 906 gets 0, and ids outside these cases, such as 41 with another type, get 2.
    const bool inPackage = type == QLatin1String("Course") && id == 41;
    // Items 901-905 are quoted refund cases 1-5, 906 a case outside them.
    const int status = inPackage ? 4 : id >= 901 && id <= 905 ? int(id - 900) : id == 906 ? 0 : 2;
    if (quote)
        return ok(QJsonObject{
            {QStringLiteral("refuneded_amount"), inPackage ? QStringLiteral("18.000") : QStringLiteral("6.250")},
            {QStringLiteral("status"), status}});
    QJsonObject data;
    // The key is present only for the package case; for another item the refund's data stays an
    // empty object.
    if (inPackage)
        data.insert(QStringLiteral("package_courses_ids"), QJsonArray{31, 41, 55});
    return ok(data, pick(r, bilingual("Your refund is done", "تم الاسترداد بنجاح")));
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("courses/locked_courses"), lockedCourses},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/partial_refund"), partialRefund}, )
} // namespace devserver
