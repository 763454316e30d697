/*
 * Computes a demo catalogue of courses, notes and packages from their numbers and marks it with a
 * user's purchases and store cart. The cart is a list of keys such as "Course:7001", kept in the
 * server's state per owner. item() turns a key into its price and the courses and notes it covers;
 * totals, note list and marks all rest on it and so agree. notesHome expands the cart first, then
 * builds the requested page and marks each record on it.
 */
#include "DevServer.h"
#include "NotesStore.h"
#include "Pictures.h"
#include "RunState.h"

#include <QSet>

// The notes store's catalogue by the three levels: Mathematics 1 (1/101/102)
// has four packages and 23 courses (three pages), General Physics (103)
// packages and no course, Computer Programming (104) nothing, every other
// level three courses and no package. The marks follow the user's store
// cart, `has_cart` the real cart; later pages (`choice=courses`) carry the
// courses only.
namespace devserver {
namespace {
QJsonObject bilingual(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// Amounts are whole fils, a thousandth of the currency unit, so sums stay exact; text is made only
// for output.
QString money(qint64 fils) { return run::amountText(fils); }

// Both lists are read at the same position, so a subject has to be added to both at the same
// place. After twelve they start over: course 13 is "Calculus 13".
const QStringList kSubjectsEn{"Calculus",       "Linear Algebra",   "Statics",         "Thermodynamics",
                              "Circuits",       "Data Structures",  "Probability",     "Mechanics",
                              "Optics",         "Digital Logic",    "Numerical Methods", "Fluid Mechanics"};
const QStringList kSubjectsAr{"التفاضل والتكامل", "الجبر الخطي", "الاستاتيكا", "الديناميكا الحرارية",
                              "الدوائر الكهربائية", "هياكل البيانات", "الاحتمالات", "الميكانيكا",
                              "البصريات", "المنطق الرقمي", "الطرق العددية", "ميكانيكا الموائع"};

// Course n (1 … 23) of the big level: id 7000 + n, notes 70000 + 10 n + k.
QJsonObject course(int n)
{
    const qint64 id = 7000 + n;
    const QString en = kSubjectsEn.at((n - 1) % kSubjectsEn.size()) + QStringLiteral(" %1").arg(n);
    const QString ar = kSubjectsAr.at((n - 1) % kSubjectsAr.size()) + QStringLiteral(" %1").arg(n);
    // The reduced price is three quarters of the full one, such as 7000 and 5250 fils for course
    // 1, which matches the 25 percent. Every fourth course has show_in_store 0.
    QJsonObject c{{"id", id},
                  {"name", bilingual(en, ar)},
                  {"show_in_store", n % 4 == 0 ? 0 : 1},
                  {"is_purchased", 0},
                  {"in_cart", 0},
                  {"in_real_cart", 0},
                  {"price", money(6000 + 1000 * (n % 5))},
                  {"price_after_discount", money(4500 + 750 * (n % 5))},
                  {"discount_percentage", "25"}};
    switch (n) {
    case 2: // no discount
        c.insert("discount_percentage", "0");
        c.insert("price_after_discount", c.value("price"));
        break;
    case 3: c.insert("is_purchased", 1); break;
    case 5: // the percentage as a number
        c.insert("discount_percentage", 25);
        break;
    case 6: c.remove("price_after_discount"); break;
    default: break;
    }
    QJsonArray notes;
    // Course 3 gets two notes, course 1 three and course 2 four. The count must stay below ten,
    // because k is the last digit of the note id and findNote divides it away.
    const int count = 2 + n % 3;
    for (int k = 1; k <= count; ++k) {
        const qint64 noteId = 70000 + 10 * n + k;
        QJsonObject note{{"id", noteId},
                         {"name", bilingual(QStringLiteral("%1 notes, part %2").arg(en).arg(k),
                                            QStringLiteral("مذكرة %1، الجزء %2").arg(ar).arg(k))},
                         {"price", money(1500 + 500 * k)},
                         {"is_purchased", 0},
                         {"in_cart", 0},
                         {"in_real_cart", 0},
                         {"course_id", id}};
        if (k == 2)
            note.insert("price", "0.00"); // free
        if (n == 1 && k == 3)
            note.insert("is_purchased", 1);
        // The text only says that a picture exists: notesHome replaces it with a link and
        // cartRecord drops it.
        if (k != 3)
            note.insert("image", QStringLiteral("notes-%1").arg(noteId)); // a picture; the third has none
        notes.append(note);
    }
    c.insert("notes", notes);
    return c;
}

// 602 and 603 have no "price", just "old_price". Any id beyond 601 to 603 gets the bought record
// of 604, so callers check the id first, as item() does with kPackages.
QJsonObject package(qint64 id)
{
    const QString html = QStringLiteral(
        "<p>Every printed note of the <b>first term</b>, bound in one volume.</p>"
        "<p>Details: <a href=\"https://example.com/notes\">example.com/notes</a> · "
        "<a href=\"file:///etc/passwd\">local file</a></p>");
    const QString htmlAr = QStringLiteral(
        "<p>جميع المذكرات المطبوعة <b>للفصل الأول</b> في مجلد واحد.</p>"
        "<p>التفاصيل: <a href=\"https://example.com/notes\">example.com/notes</a> · "
        "<a href=\"file:///etc/passwd\">ملف محلي</a></p>");
    QJsonObject p{{"id", id}, {"is_purchased", 0}, {"in_cart", 0}, {"in_real_cart", 0}, {"images", QJsonArray()}};
    switch (id) {
    case 601:
        p.insert("name", bilingual("First term bundle", "حزمة الفصل الأول"));
        p.insert("price", "15.000");
        p.insert("old_price", "20.000");
        p.insert("discount_percentage", "25");
        p.insert("description", bilingual(html, htmlAr));
        // Only the number of names counts; notesHome replaces them with links to pictures 6011 to
        // 6013.
        p.insert("images", QJsonArray{"notes-pack-6011", "notes-pack-6012", "notes-pack-6013"});
        break;
    case 602:
        p.insert("name", bilingual("Exam revision pack", "حزمة مراجعة الاختبارات"));
        p.insert("old_price", "10.000");
        p.insert("description", bilingual("<p>Past papers with worked answers.</p>", "<p>اختبارات سابقة مع الحلول.</p>"));
        break;
    case 603:
        p.insert("name", bilingual("Formula sheets", "أوراق القوانين"));
        p.insert("old_price", "0");
        p.insert("description", bilingual("<p>Free formula sheets.</p>", "<p>أوراق قوانين مجانية.</p>"));
        break;
    default:
        p.insert("name", bilingual("Lab manuals", "كتيبات المختبر"));
        p.insert("price", "5.000");
        p.insert("old_price", "7.000");
        p.insert("discount_percentage", "28");
        p.insert("is_purchased", 1);
        p.insert("description", bilingual("<p>Bought already.</p>", "<p>تم شراؤها.</p>"));
        break;
    }
    return p;
}

// What each package holds.
QJsonArray packageCourses(qint64 id)
{
    // These ids have to lie within 7001 to 7023, or notesOf finds no notes for them.
    switch (id) {
    case 601: return {7001, 7002};
    case 602: return {7005};
    case 603: return {7007};
    default: return {7009};
    }
}

const QList<qint64> kPackages{601, 602, 603, 604};

// Builds the course anew to read its note ids, so there is no second list to keep in step. Numbers
// outside 1 to 23 give an empty list.
QJsonArray notesOf(qint64 courseId)
{
    QJsonArray out;
    const int n = int(courseId - 7000);
    if (n < 1 || n > 23)
        return out;
    for (const QJsonValue &note : course(n).value("notes").toArray())
        out.append(note.toObject().value("id"));
    return out;
}

QJsonObject findNote(qint64 noteId)
{
    // Drops the last digit: 70013 gives course 1. An id like 70019 passes this check but matches
    // no note below and also returns an empty object.
    const int n = int((noteId - 70000) / 10);
    if (n < 1 || n > 23)
        return {};
    for (const QJsonValue &note : course(n).value("notes").toArray())
        if (note.toObject().value("id").toInteger() == noteId)
            return note.toObject();
    return {};
}

// A price text in fils; "0.00" and the like are 0.
qint64 fils(const QJsonValue &v)
{
    // Text that is no number counts as 0. A decimal fraction times 1000 can fall just short of the
    // whole fils, where a plain cast would lose one; hence the rounding.
    const double d = v.isString() ? v.toString().toDouble() : v.toDouble();
    return qRound64(d * 1000);
}

// The marks of a record of the user's store cart and of what they bought.
void mark(DevServer &s, const Request &r, QJsonObject &record, const QString &type, const QSet<QString> &cart,
          const QSet<qint64> &cartNotes, const QSet<qint64> &cartCourses)
{
    const qint64 id = record.value("id").toInteger();
    const QString key = type + QLatin1Char(':') + QString::number(id);
    // A record is in the cart by its own key or by something that contains it: "Package:601" marks
    // courses 7001 and 7002 and their notes. This doesn't work upwards, so a single note doesn't
    // mark its course.
    if (cart.contains(key) || (type == QLatin1String("SubCourse") && cartNotes.contains(id))
        || (type == QLatin1String("Course") && cartCourses.contains(id)))
        record.insert("in_cart", 1);
    // Marks are raised but not cleared, so course 7003, bought in the demo data, stays bought for
    // every user.
    if (run::isBought(s, r, key))
        record.insert("is_purchased", 1);
}

Reply notesHome(DevServer &s, const Request &r)
{
    // A missing level reads as 0 and gets the three courses of the other levels.
    const qint64 third = r.query.queryItemValue("third_category_id").toLongLong();
    // offset counts pages, not rows: with a limit of 10, offset 2 shows the last three of 23
    // courses. A missing limit becomes 1.
    const int offset = r.query.queryItemValue("offset").toInt();
    const int limit = qMax(1, r.query.queryItemValue("limit").toInt());
    const bool coursesOnly = r.query.queryItemValue("choice") == QLatin1String("courses");
    const QString who = run::owner(r);

    // Collected once for the whole page, so that mark() needs only lookups in the sets.
    QSet<QString> cart;
    QSet<qint64> cartCourses;
    for (const QJsonValue &k : notes::storeCart(s, who)) {
        cart.insert(k.toString());
        const QString key = k.toString();
        for (const QJsonValue &c : notes::item(key.section(':', 0, 0), key.section(':', 1).toLongLong()).courses)
            cartCourses.insert(c.toInteger());
    }
    QSet<qint64> cartNotes;
    for (const QJsonValue &n : notes::storeNotes(s, who))
        cartNotes.insert(n.toInteger());

    QList<int> courseNumbers;
    QList<qint64> packageIds;
    if (third == 102) {
        for (int n = 1; n <= 23; ++n)
            courseNumbers << n;
        packageIds = kPackages;
    } else if (third == 103) {
        packageIds = {601, 602};
    } else if (third != 104) {
        courseNumbers = {7, 8, 9};
    }

    QJsonArray courses;
    for (int i = offset * limit; i < courseNumbers.size() && i < (offset + 1) * limit; ++i) {
        QJsonObject c = course(courseNumbers.at(i));
        mark(s, r, c, "Course", cart, cartNotes, cartCourses);
        QJsonArray list = c.value("notes").toArray();
        for (qsizetype k = 0; k < list.size(); ++k) {
            QJsonObject note = list.at(k).toObject();
            if (note.contains("image"))
                note.insert("image", pictureUrl(r, "course", note.value("id").toInteger()));
            mark(s, r, note, "SubCourse", cart, cartNotes, cartCourses);
            // note and list are copies, so the changes have to be written back at both steps.
            list[k] = note;
        }
        c.insert("notes", list);
        courses.append(c);
    }
    // total_courses counts the whole level, not this page, so a client can tell when it has them
    // all.
    QJsonObject data{{"courses", courses},
                     {"total_courses", courseNumbers.size()},
                     {"free_shipping_amount", "20.000"},
                     {"has_cart", run::cartCount(s, r) > 0 ? 1 : 0}};
    // With choice=courses the keys for packages, total and notes_count are absent, not empty.
    if (!coursesOnly) {
        QJsonArray packages;
        for (qint64 id : packageIds) {
            QJsonObject p = package(id);
            mark(s, r, p, "Package", cart, cartNotes, cartCourses);
            p.insert("image", pictureUrl(r, "course", id));
            QJsonArray images;
            // The loop still reads the old list, so the links are gathered apart and inserted
            // afterwards.
            for (qsizetype k = 0; k < p.value("images").toArray().size(); ++k)
                images.append(pictureUrl(r, "course", id * 10 + k + 1));
            p.insert("images", images);
            packages.append(p);
        }
        data.insert("packages", packages);
        const QJsonObject totals = notes::storeTotals(s, who);
        data.insert("total", totals.value("total"));
        data.insert("notes_count", totals.value("notes_count"));
    }
    return ok(data);
}
} // namespace

namespace notes {
// An unknown word or id returns found false and 0 fils. A free note also has 0 fils but is found,
// so only found tells whether a key exists.
Item item(const QString &type, qint64 id)
{
    Item out;
    if (type == QLatin1String("Package") && kPackages.contains(id)) {
        const QJsonObject p = package(id);
        out.found = true;
        // A package counts its own price, not the sum of its courses: 15000 fils for 601, and
        // 10000 for 602 by way of old_price.
        out.fils = fils(p.contains("price") ? p.value("price") : p.value("old_price"));
        out.courses = packageCourses(id);
        for (const QJsonValue &c : out.courses)
            for (const QJsonValue &n : notesOf(c.toInteger()))
                out.notes.append(n);
    } else if (type == QLatin1String("Course") && id > 7000 && id <= 7023) {
        const QJsonObject c = course(int(id - 7000));
        out.found = true;
        // The percentage is a number in course 7005 and text in the others; QVariant brings both
        // to text. Course 7002, at "0", counts 8000 fils, course 7001 5250.
        out.fils = fils(c.value(c.value("discount_percentage").toVariant().toString() == QLatin1String("0")
                                    ? "price"
                                    : "price_after_discount"));
        out.courses = QJsonArray{id};
        out.notes = notesOf(id);
    } else if (type == QLatin1String("SubCourse")) {
        const QJsonObject n = findNote(id);
        if (!n.isEmpty()) {
            out.found = true;
            out.fils = fils(n.value("price"));
            out.notes = QJsonArray{id};
        }
    }
    return out;
}

// 70041 is the first note of course 4 (70000 + 40 + 1); the key of the course itself gives false.
bool otherUniversity(const QString &type, qint64 id) { return type == QLatin1String("SubCourse") && id == 70041; }

// Reading and writing must share this key. An owner without a cart reads as an empty list.
QString stateKey(const QString &owner) { return QStringLiteral("notes store cart ") + owner; }

QJsonArray storeCart(DevServer &s, const QString &owner) { return s.state().value(stateKey(owner)).toArray(); }

void putStoreCart(DevServer &s, const QString &owner, const QJsonArray &keys) { s.state().insert(stateKey(owner), keys); }

QJsonArray storeNotes(DevServer &s, const QString &owner)
{
    QJsonArray out;
    // Keys can overlap: "Course:7001" and "SubCourse:70011" both name note 70011, which is listed
    // once, where it first appears.
    QSet<qint64> seen;
    for (const QJsonValue &k : storeCart(s, owner)) {
        const QString key = k.toString();
        for (const QJsonValue &n : item(key.section(':', 0, 0), key.section(':', 1).toLongLong()).notes)
            if (!seen.contains(n.toInteger())) {
                seen.insert(n.toInteger());
                out.append(n);
            }
    }
    return out;
}

QJsonObject storeTotals(DevServer &s, const QString &owner)
{
    qint64 total = 0;
    for (const QJsonValue &k : storeCart(s, owner)) {
        const QString key = k.toString();
        // Prices add up per key, whatever the overlap: those two keys cost 5250 + 2000 = 7250
        // fils, while notes_count is 3.
        total += item(key.section(':', 0, 0), key.section(':', 1).toLongLong()).fils;
    }
    return {{"total", money(total)}, {"notes_count", storeNotes(s, owner).size()}};
}

QJsonObject cartRecord(const QString &key)
{
    if (!key.startsWith(QLatin1String("SubCourse:")))
        return {};
    QJsonObject note = findNote(key.section(':', 1).toLongLong());
    if (note.isEmpty())
        return {};
    note.remove("image");
    note.remove("in_real_cart");
    // The way through fils and back gives the "0.00" of a free note the same form as other prices.
    note.insert("price", money(fils(note.value("price"))));
    note.insert("description", bilingual("", ""));
    note.insert("in_cart", 1);
    return note;
}
} // namespace notes

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("notes/home"), notesHome}, )
} // namespace devserver
