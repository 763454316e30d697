/*
 * Answers the billing requests with rows written out in the code, so ids, states and amounts
 * repeat from run to run. Two things change the lists: orders paid during the run are put in front
 * of the orders, and a row count stored by billingRows makes bulk rebuild whichever list is asked
 * for. The order details are fixed as well, and their PDF links lead to invoiceFile, where the
 * file name decides between a document, plain text and a 404.
 */
#include "DevServer.h"
#include "RunState.h"

// Student billing: the orders, the due and the coming invoices, one order's
// details with every invoice state and the invoice files. "dev/billing_rows"
// with {"count": n} makes each list n rows long (for the benchmark).
namespace devserver {
namespace {
QJsonObject both(const char *en, const char *ar)
{
    return {{QStringLiteral("en"), QString::fromUtf8(en)}, {QStringLiteral("ar"), QString::fromUtf8(ar)}};
}

// 0 when no count was set, which myOrders takes as leaving the lists as they are.
int bulkRows(DevServer &s) { return s.state().value(QStringLiteral("billing_rows")).toInt(0); }

// The orders of tab All: every row kind once.
QJsonArray orders(const Request &r)
{
    // Holds what the rows have in common. A row then adds its own keys, and an insert on an
    // existing key replaces the value, as the total of 805 and is_canceled of 806 do.
    const auto o = [&r](qint64 id, const char *en, const char *ar) {
        return QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("name"), pick(r, both(en, ar))},
                           {QStringLiteral("date"), QStringLiteral("2024-03-05 10:00:00")},
                           {QStringLiteral("total"), QStringLiteral("45.500")},
                           {QStringLiteral("is_canceled"), false}};
    };
    QJsonArray out;
    QJsonObject a = o(801, "Physics package", "باقة الفيزياء");
    a.insert("is_subscription", 1);
    a.insert("invoices_left", 3);
    a.insert("state", pick(r, both("Partly paid", "مدفوع جزئياً")));
    a.insert("color", "green");
    a.insert("delivery_status", 1);
    out.append(a);
    QJsonObject b = o(802, "Chemistry", "الكيمياء");
    // No invoices left and can_refund true, while 804 below has one invoice left and can_refund
    // false.
    b.insert("is_subscription", 1);
    b.insert("invoices_left", 0);
    b.insert("can_refund", true);
    b.insert("state", pick(r, both("Overdue", "متأخر")));
    b.insert("color", "dark_red");
    b.insert("delivery_status", 2);
    out.append(b);
    QJsonObject c = o(803, "Mathematics", "الرياضيات");
    c.insert("is_subscription", 1);
    c.insert("is_refunded", true);
    c.insert("state", pick(r, both("Refunded", "مسترد")));
    c.insert("color", "light_red");
    c.insert("delivery_status", 3);
    out.append(c);
    QJsonObject d = o(804, "Biology", "الأحياء");
    d.insert("is_subscription", 1);
    d.insert("invoices_left", 1);
    d.insert("can_refund", false);
    d.insert("state", pick(r, both("Due", "مستحق")));
    d.insert("color", "grey");
    d.insert("delivery_status", 4);
    out.append(d);
    QJsonObject e = o(805, "Printed notes", "مذكرات مطبوعة");
    // Not a subscription: the row has a teacher's name, but no invoices_left, state or color.
    e.insert("is_subscription", 0);
    e.insert("teacher_full_name", pick(r, both("Omar Saleh", "عمر صالح")));
    e.insert("total", "12.500");
    e.insert("delivery_status", 0);
    out.append(e);
    QJsonObject f = o(806, "Cancelled order", "طلب ملغى");
    f.insert("is_subscription", 1);
    f.insert("is_canceled", true);
    f.insert("delivery_status", 5);
    out.append(f);
    QJsonObject g = o(807, "Old order", "طلب قديم");
    // The key is taken out, not set to false, so the client also meets a row that says nothing
    // about cancelling.
    g.remove("is_canceled");
    g.insert("is_subscription", 0);
    out.append(g);
    return out;
}

// Here id is a number and payment_id a text; the payments of orderDetails have it the other way
// round.
QJsonObject invoice(const Request &r, qint64 id, const char *paymentId, const char *total, bool upcoming)
{
    QJsonObject i{{QStringLiteral("id"), id},
                  {QStringLiteral("payment_id"), QString::fromLatin1(paymentId)},
                  {QStringLiteral("name"), pick(r, both("Physics package", "باقة الفيزياء"))},
                  {QStringLiteral("total"), QString::fromLatin1(total)},
                  {QStringLiteral("due_date"), QStringLiteral("2024-03-05 00:00:00")}};
    // A due invoice lacks this key altogether. The text is fixed and not worked out from due_date.
    if (upcoming)
        i.insert(QStringLiteral("days_left_message"), pick(r, both("12 days left", "متبقي 12 يوماً")));
    return i;
}

// Repeats the given rows in turn under new ids, so that no two rows share one: from three kinds,
// row 4 is a copy of kind 1 with id 10004 and, for invoices, payment_id "20004". kinds must not be
// empty, because its size is the divisor.
QJsonArray bulk(const QJsonArray &kinds, int count, bool invoices)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        QJsonObject row = kinds.at(i % kinds.size()).toObject();
        row.insert(QStringLiteral("id"), 10000 + i);
        if (invoices)
            row.insert(QStringLiteral("payment_id"), QString::number(20000 + i));
        out.append(row);
    }
    return out;
}

Reply myOrders(DevServer &s, const Request &r)
{
    const bool debt = r.query.queryItemValue(QStringLiteral("is_debt")) == QLatin1String("1");
    const bool upcoming = r.query.queryItemValue(QStringLiteral("is_upcoming")) == QLatin1String("1");
    QJsonArray rows;
    // Debt is tested first, so a request with both flags set gets the due invoices.
    if (debt)
        rows = {invoice(r, 501, "3101", "12.500", false), invoice(r, 502, "3102", "0.100", false),
                invoice(r, 503, "3103", "0.200", false)};
    else if (upcoming)
        rows = {invoice(r, 601, "3201", "15.000", true), invoice(r, 602, "3202", "7.250", true)};
    else
        rows = orders(r);
    // The orders paid in this run come first.
    if (!debt && !upcoming) {
        const QJsonArray paid = run::paidOrders(s, run::owner(r));
        // Goes backwards because each row is put in front: from paid orders A and B, B is placed
        // first and A before it, which keeps their order.
        for (qsizetype i = paid.size() - 1; i >= 0; --i) {
            const QJsonObject p = paid.at(i).toObject();
            // An order can hold several items; each name is picked in the request's language
            // before they are joined with commas.
            QStringList names;
            for (const QJsonValue &n : p.value(QStringLiteral("names")).toArray())
                names << pick(r, n);
            rows.prepend(QJsonObject{{QStringLiteral("id"), p.value(QStringLiteral("id"))},
                                     {QStringLiteral("name"), names.join(QStringLiteral(", "))},
                                     {QStringLiteral("date"), p.value(QStringLiteral("date"))},
                                     {QStringLiteral("total"), p.value(QStringLiteral("total"))},
                                     {QStringLiteral("is_canceled"), false},
                                     {QStringLiteral("is_subscription"), 1},
                                     {QStringLiteral("invoices_left"), 0},
                                     {QStringLiteral("can_refund"), false},
                                     {QStringLiteral("state"), pick(r, both("Paid", "مدفوع"))},
                                     {QStringLiteral("color"), QStringLiteral("green")},
                                     {QStringLiteral("delivery_status"), 0}});
        }
    }
    // Comes last so that the paid orders are among the rows repeated. The count replaces the
    // length instead of adding to it: 2 leaves two rows, 1000 gives a thousand.
    if (const int n = bulkRows(s); n > 0)
        rows = bulk(rows, n, debt || upcoming);
    return ok(rows);
}

QString pdfLink(const Request &r, const QString &id)
{
    const QString port = r.host.section(QLatin1Char(':'), -1);
    return QStringLiteral("http://localhost:%1/invoices/%2.pdf").arg(port, id);
}

QJsonObject item(const Request &r, const char *en, const char *ar, int withdrawn)
{
    // These names go out in both languages as objects, while the other texts here are picked on
    // the server.
    return {{QStringLiteral("name"), both(en, ar)},
            {QStringLiteral("course_name"), both("Physics", "الفيزياء")},
            {QStringLiteral("sub_course_name"), both("Mechanics", "الميكانيكا")},
            {QStringLiteral("is_withdrawn"), withdrawn}};
}

// Every invoice state, in the order of the precedence rule's cases.
Reply orderDetails(DevServer &, const Request &r)
{
    const qint64 order = r.query.queryItemValue(QStringLiteral("order_id")).toLongLong();
    // The one order id that fails. Any other, also a missing one that reads as 0, gets the same
    // details.
    if (order == 999)
        return fail(pick(r, both("No such order", "لا يوجد طلب كهذا")));
    // Starts every payment with all flags at 0, so each case below shows just the flags that make
    // it what it is.
    const auto pay = [&](const char *id, qint64 paymentId, const char *total) {
        return QJsonObject{{QStringLiteral("id"), QString::fromLatin1(id)},
                           {QStringLiteral("payment_id"), paymentId},
                           {QStringLiteral("total"), QString::fromLatin1(total)},
                           {QStringLiteral("date"), QStringLiteral("2024-03-05 00:00:00")},
                           {QStringLiteral("is_paid"), 0},
                           {QStringLiteral("is_due"), 0},
                           {QStringLiteral("is_refunded"), 0},
                           {QStringLiteral("is_canceled"), 0},
                           {QStringLiteral("is_balance_refund"), 0}};
    };
    // Has two flags at once, so the client must decide which one wins; 4103 below has is_refunded
    // alone.
    QJsonObject balanceRefund = pay("4101", 9101, "10.000");
    balanceRefund.insert("is_balance_refund", 1);
    balanceRefund.insert("is_refunded", 1);
    QJsonObject canceled = pay("4102", 9102, "10.000");
    canceled.insert("is_canceled", 1);
    QJsonObject refunded = pay("4103", 9103, "10.000");
    refunded.insert("is_refunded", 1);
    QJsonObject paid = pay("4104", 9104, "10.000");
    paid.insert("is_paid", 1);
    paid.insert("pdf", pdfLink(r, QStringLiteral("4104")));
    QJsonObject due = pay("4105", 9105, "10.000");
    due.insert("is_due", 1);
    // Differs from the total of 10.000 on purpose of the case: a client showing the wrong one of
    // the two amounts is easy to spot.
    due.insert("due_total", "5.500");
    // No flag is set and there is no date, so the client must cope with the missing key.
    QJsonObject future = pay("4106", 9106, "10.000");
    future.remove("date");
    // This payment and the next have no flag either; their links lead to the 404 and to the plain
    // text of invoiceFile.
    QJsonObject missingPdf = pay("4107", 9107, "0.100");
    missingPdf.insert("pdf", pdfLink(r, QStringLiteral("missing")));
    QJsonObject notPdf = pay("4108", 9108, "0.200");
    notPdf.insert("pdf", pdfLink(r, QStringLiteral("text")));
    return ok(
        QJsonObject{{QStringLiteral("payments"),
                     QJsonArray{balanceRefund, canceled, refunded, paid, due, future, missingPdf, notPdf}},
                    {QStringLiteral("contents"),
                     QJsonObject{{QStringLiteral("courses"), QJsonArray{item(r, "Physics", "الفيزياء", 0)}},
                                 {QStringLiteral("sub_courses"),
                                  QJsonArray{item(r, "Mechanics", "الميكانيكا", 1), item(r, "Optics", "البصريات", 0)}},
                                 {QStringLiteral("services"), QJsonArray{item(r, "Printed notes", "مذكرات مطبوعة", 0)}},
                                 {QStringLiteral("lectures"), QJsonArray{item(r, "Newton's laws", "قوانين نيوتن", 0)}},
                                 {QStringLiteral("active_classes"), QJsonArray()}}}});
}

// A one-page PDF that readers open.
QByteArray smallPdf()
{
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const QByteArray text = "BT /F1 18 Tf 40 70 Td (Invoice) Tj ET";
    // An object's number is its place in this list plus one, and references such as "5 0 R" rely
    // on that, so a new object belongs at the end. /Length counts the text alone, without the line
    // break before endstream.
    const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 144] /Contents 4 0 R "
                                    "/Resources << /Font << /F1 5 0 R >> >> >>",
                                    "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text
                                        + "\nendstream",
                                    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset must be noted before the object is appended, as the table needs the byte
        // where it starts. The header takes 9 bytes, so the first offset is 9.
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list: five objects give "0 6".
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // PDF wants exactly 20 bytes per entry, so the offset is padded to ten digits and the space
    // before the line break must stay. Offset 9 becomes "0000000009 00000 n ".
    for (qsizetype o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    // A reader starts from the end of the file: startxref gives the byte where the table begins,
    // and /Root names the catalog, object 1. /Size equals the table's entry count.
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

Reply invoiceFile(DevServer &, const Request &r)
{
    const QString name = r.param(QStringLiteral("file"));
    // This name also ends in ".pdf", so it must be handled before the general test. It succeeds
    // with status 200, and the client can tell only from the type or the bytes that it is no PDF.
    if (name == QLatin1String("text.pdf"))
        return Reply{200, "not a document", "text/plain"};
    if (!name.endsWith(QLatin1String(".pdf")) || name == QLatin1String("missing.pdf"))
        return Reply{404, "no such file", "text/plain"};
    // Every other name ending in ".pdf" gets the same page, whichever invoice it names.
    return Reply{200, smallPdf(), "application/pdf"};
}

Reply billingRows(DevServer &s, const Request &r)
{
    // The count holds for all later list requests until it is set again. A missing or non-numeric
    // count is stored as 0 and brings the normal lists back.
    s.state().insert(QStringLiteral("billing_rows"), r.jsonBody().value(QStringLiteral("count")).toInt(0));
    return ok(QJsonValue::Null);
}
} // namespace

// The invoice route starts with a slash, unlike the others, and pdfLink likewise puts /invoices/
// straight after the port; the two must be changed together.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("order/my_orders"), myOrders},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("order/details"), orderDetails},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("/invoices/{file}"), invoiceFile},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("dev/billing_rows"), billingRows}, )
} // namespace devserver
