/*
 * Generates the billing lists by formula: every row follows from its index alone, so pages, filter
 * results and report agree without stored data. The list, filter and report-address handlers first
 * ask refused, which turns away callers who are not teachers; in the lists, a teacher who does not
 * own the tree then gets zero rows instead of an error. The handlers with the "dev/" paths write
 * three values into the run's state, and the others read them on each request, so a switch holds
 * until it is set again.
 */
#include "DevServer.h"
#include "RunState.h"
#include "TeacherTree.h"

#include <QDateTime>

// The demo teacher's billing: 23 active classes (the third without a date), 17
// billed courses and 31 paid pay links, ten a page with their totals; the
// subscribers of a billed course by kind (course 6001: withdrawn rows; course
// 6002: no lecture buyers); the date-range filter over the same rows; the
// spreadsheet report and its file under "/reports/". Control switches:
// "dev/teacher_billing_rows" {"count": n} makes every list n rows long,
// "dev/teacher_billing_report" {"variant": …} picks the report's address
// ("missing" 404, "broken" 500, "other_host" plain http elsewhere, "file", "dotdot"),
// "dev/teacher_billing_filter" {"refuse": true} refuses the filter.
namespace devserver {
namespace {
// List lengths while no bulk count is set; rowsOf puts the bulk count in place of all three.
constexpr int kClasses = 23;
constexpr int kCourses = 17;
constexpr int kPayLinks = 31;

QJsonObject both(const char *en, const char *ar)
{
    return {{QStringLiteral("en"), QString::fromUtf8(en)}, {QStringLiteral("ar"), QString::fromUtf8(ar)}};
}

int rowsOf(DevServer &s, int normal)
{
    // A count that is unset, zero or negative means the normal length, so posting 0 undoes an
    // earlier bulk setting.
    const int bulk = s.state().value(QStringLiteral("teacher_billing_rows")).toInt(0);
    return bulk > 0 ? bulk : normal;
}

// Row i's day: one a day back from 2025-03-31, at ten past the hour of i.
QDateTime dayOf(int i) { return QDateTime(QDate(2025, 3, 31).addDays(-i), QTime(8 + i % 10, 10)); }
// This text has no milliseconds, whereas the filter request must send them; the two formats are
// not interchangeable.
QString dateText(const QDateTime &at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The four arrays run in parallel: one index is the same name in both languages. Their length of
// six is repeated as a literal in firstName and lastName and must change there too.
const char *const kFirstEn[] = {"Sara", "Omar", "Lina", "Yousef", "Noor", "Khaled"};
const char *const kFirstAr[] = {"سارة", "عمر", "لينا", "يوسف", "نور", "خالد"};
const char *const kLastEn[] = {"Ali", "Saleh", "Hassan", "Fahad", "Nasser", "Majed"};
const char *const kLastAr[] = {"علي", "صالح", "حسن", "فهد", "ناصر", "ماجد"};

// First names change with every row and last names with every sixth, which gives 36 pairs before
// they repeat. Row 0 is Sara Ali, row 7 Omar Saleh, and row 36 is Sara Ali again.
QString firstName(const Request &r, int i) { return pick(r, both(kFirstEn[i % 6], kFirstAr[i % 6])); }
QString lastName(const Request &r, int i) { return pick(r, both(kLastEn[(i / 6) % 6], kLastAr[(i / 6) % 6])); }
// Amounts are text with three decimals and repeat every seven rows: money(9, 40) is 40 + 2, so
// "42.500".
QString money(int i, int base) { return QStringLiteral("%1.500").arg(base + i % 7); }

QJsonObject activeClass(const Request &r, int i)
{
    QJsonObject c{{"id", 5001 + i},
                  {"name", pick(r, both("Physics class", "فصل الفيزياء")) + QStringLiteral(" %1").arg(i + 1)},
                  {"second_category_name", pick(r, both("Grade 12", "الصف الثاني عشر"))},
                  {"total", money(i, 40)},
                  {"paid", money(i, 20)}};
    // The third class, id 5003, lacks the date key altogether rather than carrying a null.
    if (i != 2)
        c.insert("date", dateText(dayOf(i)));
    return c;
}

QJsonObject course(const Request &r, int i)
{
    return {{"id", 6001 + i},
            {"name", pick(r, both("Mechanics", "الميكانيكا")) + QStringLiteral(" %1").arg(i + 1)},
            {"second_category_name", pick(r, both("Physics", "الفيزياء"))},
            {"total", money(i, 120)},
            {"paid", money(i, 80)}};
}

// Ids, dates and amounts here must stay in step with reportFile, whose rows use the same formulas.
QJsonObject payLink(const Request &r, int i)
{
    return {{"id", 7001 + i},
            {"payment_id", 990001 + i},
            {"date", dateText(dayOf(i))},
            {"amount", money(i, 15)},
            {"first_name", firstName(r, i)},
            {"last_name", lastName(r, i)},
            {"phone_code", "965"},
            {"phone", QStringLiteral("5550%1").arg(1000 + i)}};
}

// One page (`offset` is the page number) of `count` rows made by `row`.
template <class Row>
QJsonArray page(const Request &r, int count, Row row)
{
    // A missing, zero or unreadable limit becomes 1, so a page always has a positive size.
    const int limit = std::max(1, r.query.queryItemValue(QStringLiteral("limit")).toInt());
    const int offset = r.query.queryItemValue(QStringLiteral("offset")).toInt();
    QJsonArray out;
    // With limit 10, offset 2 and 23 rows, i runs from 20 to 22 and the page has three rows. Rows
    // are made only for the page asked for, so a large bulk count does not build the whole list.
    for (int i = offset * limit; i < count && i < (offset + 1) * limit; ++i)
        out.append(row(i));
    return out;
}

std::optional<Reply> refused(DevServer &s, const Request &r)
{
    // A filled result is the finished error reply, which the caller must return at once; an empty
    // one lets the request go on.
    if (const auto no = teachertree::refusal(s, r))
        return no;
    return std::nullopt;
}

Reply activeClasses(DevServer &s, const Request &r)
{
    if (const auto no = refused(s, r))
        return *no;
    // The total is the length of the whole list, not of the page, so a client can tell when to
    // stop asking. For a teacher who is not the owner both the page and the total are empty.
    const int count = teachertree::isOwner(s, r) ? rowsOf(s, kClasses) : 0;
    return ok(
        QJsonObject{{"active_classes", page(r, count, [&](int i) { return activeClass(r, i); })}, {"total", count}});
}

Reply courses(DevServer &s, const Request &r)
{
    if (const auto no = refused(s, r))
        return *no;
    const int count = teachertree::isOwner(s, r) ? rowsOf(s, kCourses) : 0;
    return ok(QJsonObject{{"courses", page(r, count, [&](int i) { return course(r, i); })}, {"total", count}});
}

Reply payLinks(DevServer &s, const Request &r)
{
    if (const auto no = refused(s, r))
        return *no;
    const int count = teachertree::isOwner(s, r) ? rowsOf(s, kPayLinks) : 0;
    return ok(QJsonObject{{"pay_links", page(r, count, [&](int i) { return payLink(r, i); })}, {"total", count}});
}

// How many of `type` bought course `id`: 6001 has every kind, 6002 no lecture buyers.
int subscriberCount(DevServer &s, const QString &type, qint64 id)
{
    // Lengths for course 6001, and at the same time the list of known types: a type that is not a
    // key here has no subscribers.
    static const QHash<QString, int> first{{"Course", 12}, {"SubCourse", 3}, {"Service", 2}, {"ClassCourse", 4}};
    if (!first.contains(type))
        return 0;
    // This is tested before the bulk count, so the list stays empty even when every other one is
    // made longer.
    if (id == 6002 && type == QLatin1String("ClassCourse"))
        return 0;
    const int bulk = s.state().value(QStringLiteral("teacher_billing_rows")).toInt(0);
    if (bulk > 0)
        return bulk;
    // Any other course has five subscribers of each known type, whether or not its id is in the
    // course list.
    return id == 6001 ? first.value(type) : 5;
}

Reply subscribers(DevServer &s, const Request &r)
{
    if (const auto no = refused(s, r))
        return *no;
    const QString type = r.query.queryItemValue(QStringLiteral("type"));
    const qint64 id = r.query.queryItemValue(QStringLiteral("id")).toLongLong();
    const int count = teachertree::isOwner(s, r) ? subscriberCount(s, type, id) : 0;
    // In course 6001 the rows 1, 6 and 11 of the twelve "Course" buyers are marked withdrawn; in
    // other courses no row is.
    const auto row = [&](int i) {
        return QJsonObject{{"total", money(i, 30)},
                           {"paid", money(i, 10)},
                           {"withdrawn", id == 6001 && i % 5 == 1 ? 1 : 0},
                           {"first_name", firstName(r, i)},
                           {"last_name", lastName(r, i)},
                           {"phone_code", "965"},
                           {"phone", QStringLiteral("6660%1").arg(1000 + i)}};
    };
    // The sums cover all rows, not just the page, and repeat the arithmetic of money with the
    // bases 30 and 10 used in the row above; change both places together. Three "SubCourse" rows
    // give 30.5 + 31.5 + 32.5, so "94.500", and 10.5 + 11.5 + 12.5, so "34.500".
    double total = 0;
    double paid = 0;
    for (int i = 0; i < count; ++i) {
        total += 30 + i % 7 + 0.5;
        paid += 10 + i % 7 + 0.5;
    }
    return ok(QJsonObject{{"subscribers", page(r, count, row)},
                          {"total", count},
                          {"grand_total", QString::number(total, 'f', 3)},
                          {"grand_paid", QString::number(paid, 'f', 3)}});
}

Reply filter(DevServer &s, const Request &r)
{
    if (const auto no = refused(s, r))
        return *no;
    // The switch is looked at before the body, so even a malformed request gets this refusal while
    // it is on.
    if (s.state().value(QStringLiteral("teacher_billing_filter_refused")).toBool())
        return fail(pick(r, both("The filter is not available now", "التصفية غير متاحة الآن")));
    const QJsonObject body = r.jsonBody();
    const QString type = body.value("type").toString();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    // A text that does not fit the format, for instance one without milliseconds, gives an invalid
    // date, which the check below answers with 422.
    const QDateTime from = QDateTime::fromString(body.value("from").toString(), format);
    const QDateTime to = QDateTime::fromString(body.value("to").toString(), format);
    // The paging values must be JSON numbers; "10" in quotes is refused, unlike in the GET lists,
    // where they come as query text.
    if (!body.value("limit").isDouble() || !body.value("offset").isDouble()
        || !QStringList{"ActiveClass", "Course", "PayLink"}.contains(type) || !from.isValid() || !to.isValid())
        return fail(QStringLiteral("The filter was not understood."), 422);
    const int limit = std::max(1, body.value("limit").toInt());
    const int offset = body.value("offset").toInt();
    // The rows of the kind whose day lies in the range (a course's day is its row's).
    const int normal = type == QLatin1String("ActiveClass") ? kClasses
                       : type == QLatin1String("Course")    ? kCourses
                                                            : kPayLinks;
    const int count = teachertree::isOwner(s, r) ? rowsOf(s, normal) : 0;
    // Matching rows are collected before paging, so the total counts all matches and the page is
    // cut from them. Both ends belong to the range: from 2025-03-30 00:00 to the end of 2025-03-31
    // keeps row 0 (31 March, 08:10) and row 1 (30 March, 09:10).
    QList<int> within;
    for (int i = 0; i < count; ++i)
        if (dayOf(i) >= from && dayOf(i) <= to)
            within.append(i);
    QJsonArray rows;
    // Here k is a place among the matches, and within.at(k) gives back the row's own index, from
    // which its id and texts are derived.
    for (int k = offset * limit; k < within.size() && k < (offset + 1) * limit; ++k) {
        const int i = within.at(k);
        // The ids are those of the matching list, while amounts use base 15 for every type.
        rows.append(QJsonObject{{"id", (type == QLatin1String("ActiveClass") ? 5001
                                        : type == QLatin1String("Course")    ? 6001
                                                                             : 7001)
                                           + i},
                                {"amount", money(i, 15)},
                                {"date", dateText(dayOf(i))},
                                {"first_name", firstName(r, i)},
                                {"last_name", lastName(r, i)}});
    }
    return ok(QJsonObject{{"billings", rows}, {"total", int(within.size())}});
}

Reply excelReport(DevServer &s, const Request &r)
{
    if (const auto no = refused(s, r))
        return *no;
    const QString here = s.restRoot(r) + QStringLiteral("reports/");
    const QString variant = s.state().value(QStringLiteral("teacher_billing_report")).toString();
    // The address used when no variant is set, and also when the variant is a word not listed
    // below.
    QString url = here + QStringLiteral("billing.csv?sig=demo");
    if (variant == QLatin1String("missing"))
        url = here + QStringLiteral("missing.xlsx");
    else if (variant == QLatin1String("broken"))
        url = here + QStringLiteral("broken.xlsx");
    else if (variant == QLatin1String("other_host"))
        url = QStringLiteral("http://reports.example.com/billing.xlsx");
    else if (variant == QLatin1String("file"))
        url = QStringLiteral("file:///etc/passwd");
    else if (variant == QLatin1String("dotdot"))
        url = here + QStringLiteral("..%2F..%2Fbilling.csv");
    return ok(QJsonObject{{"url", url}});
}

Reply reportFile(DevServer &, const Request &r)
{
    const QString file = r.param(QStringLiteral("file"));
    // This name and missing.xlsx are what the "broken" and "missing" variants point to; the latter
    // has no branch of its own and ends in the 404 below.
    if (file == QLatin1String("broken.xlsx"))
        return Reply{500, "report failed", "text/plain"};
    // Only the ending is compared, and the rows are computed rather than read from disk.
    if (!file.endsWith(QLatin1String("billing.csv")))
        return Reply{404, "no such file", "text/plain"};
    QByteArray csv = "id,date,name,amount\n";
    // Five rows equal to the first five pay links in id, date and amount; the first is
    // "7001,2025-03-31 08:10:00,payer 0,15.500".
    for (int i = 0; i < 5; ++i)
        csv += QByteArray::number(7001 + i) + ',' + dateText(dayOf(i)).toLatin1() + ",payer " + QByteArray::number(i)
               + ',' + money(i, 15).toLatin1() + '\n';
    return Reply{200, csv, "text/csv"};
}

Reply setRows(DevServer &s, const Request &r)
{
    // The reply repeats the number as stored, so a count that was missing or not a number shows up
    // as 0.
    s.state().insert(QStringLiteral("teacher_billing_rows"), r.jsonBody().value("count").toInt(0));
    return ok(QJsonObject{{"count", s.state().value(QStringLiteral("teacher_billing_rows"))}});
}

Reply setReport(DevServer &s, const Request &r)
{
    // A missing variant is stored as empty text, which brings back the ordinary address.
    s.state().insert(QStringLiteral("teacher_billing_report"), r.jsonBody().value("variant").toString());
    return ok(QJsonValue::Null);
}

Reply setFilter(DevServer &s, const Request &r)
{
    // A body without a true "refuse" lifts the refusal.
    s.state().insert(QStringLiteral("teacher_billing_filter_refused"), r.jsonBody().value("refuse").toBool());
    return ok(QJsonValue::Null);
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/billings/active_classes"), activeClasses},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/billings/courses"), courses},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/billings/pay_links"), payLinks},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/billings/subscribers"), subscribers},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/billings/filter"), filter},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/billings/excel_report"), excelReport},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("reports/{file}"), reportFile},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("dev/teacher_billing_rows"), setRows},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("dev/teacher_billing_report"), setReport},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("dev/teacher_billing_filter"), setFilter})
} // namespace devserver
