/*
 * Cart changes follow one path: a handler takes a copy of the list, edits it, stores it, and then
 * builds its reply, which reads the stored state again. Cart entries hold just a key such as
 * "Course:301" and a university, so names and prices are looked up when the cart is shown.
 * cartView does that lookup and the adding up, and carts, installments and run::cartTotal share
 * its result, which keeps their amounts in agreement. Course pages are reached through internal
 * requests in pageRecord, which also supplies rows for favourites and subscriptions. Requests with
 * for_notes_store 1 branch off early to a second cart held by the notes store.
 */
#include "DevServer.h"
#include "NotesStore.h"
#include "RunState.h"

#include <QDate>
#include <QJsonDocument>
#include <QSet>

// The carts of this run (one per user: the Authorization header, else the
// visitor's guest token), the cart and plan views built from them, the
// favourites with the follow toggle and the subscriptions (data/cart.json,
// favorites.json, subscriptions.json).
// An item's university comes from cart.json, else from the visitor's
// `second_category_id`, else it is the demo's default one; a cart of one university refuses another's (407)
// unless the add says `ignore_semester_diff` 1, which empties it first.
// A user named in `demo_carts` starts with those items. "carts" shows the
// items of the catalogue with their totals summed in fils; "installments"
// splits them by the plan's number of installments.
namespace devserver {
namespace {
QJsonObject cartData(DevServer &s) { return s.data(QStringLiteral("cart.json")).toObject(); }

QString owner(const Request &r) { return run::owner(r); }

// Returns a copy, so edits to it are lost unless the caller passes them to store().
QJsonArray items(DevServer &s, const Request &r) { return run::cart(s, run::owner(r)); }

void store(DevServer &s, const Request &r, const QJsonArray &cart) { run::storeCart(s, run::owner(r), cart); }

// One spelling joins the stored carts, the catalogue, the universities table and the bought items.
// The type is case sensitive: "course:301" would not match "Course:301".
QString key(const QString &type, qint64 id) { return type + QLatin1Char(':') + QString::number(id); }

// Price bar demo: course 209 belongs to another university than the demo's.
bool otherUniversityDemo(const QJsonObject &body) { return body.value(QStringLiteral("id")).toInteger() == 209; }

// Tries the sources in a fixed order and takes the first that holds a number. The result is what
// cartAdd compares with the entries already in the cart and saves with the new one, so an item
// keeps the university it was added under.
qint64 universityOf(DevServer &s, const QJsonObject &body)
{
    // Comes before the lookups so that neither cart.json nor the visitor's own second_category_id
    // can override it.
    if (otherUniversityDemo(body))
        return 205;
    // An id sent as text reads as 0 here, because toInteger() does not parse strings, and the
    // lookup then uses a key such as "Course:0".
    const QJsonValue u =
        cartData(s)
            .value(QStringLiteral("universities"))
            .toObject()
            .value(key(body.value(QStringLiteral("type")).toString(), body.value(QStringLiteral("id")).toInteger()));
    if (u.isDouble())
        return u.toInteger();
    const QJsonValue asked = body.value(QStringLiteral("second_category_id"));
    return asked.isDouble() ? asked.toInteger() : cartData(s).value(QStringLiteral("default_university")).toInteger();
}

// An unknown package gives an empty array, which the replies can carry as it stands.
QJsonArray packageCourses(DevServer &s, qint64 id)
{
    return cartData(s).value(QStringLiteral("packages")).toObject().value(QString::number(id)).toArray();
}

// Counts the cart as stored at the time of the call, so callers must store their change first. All
// the add and remove fields are present with neutral values, and a package change then overwrites
// its own two.
QJsonObject marks(DevServer &s, const Request &r)
{
    return {{QStringLiteral("cart_count"), items(s, r).size()},
            {QStringLiteral("add_package_id"), QJsonValue::Null},
            {QStringLiteral("remove_package_id"), QJsonValue::Null},
            {QStringLiteral("add_package_courses_ids"), QJsonArray()},
            {QStringLiteral("remove_package_courses_ids"), QJsonArray()}};
}

// ---- the notes store's cart (for_notes_store 1) ----
// Each reply names what went in or out: a package its courses and notes, a
// course its notes, a note itself.
QJsonObject storeReply(DevServer &s, const Request &r, const notes::Item &item, const QString &type, qint64 id,
                       bool added)
{
    // The totals are read from the store cart anew, so putStoreCart has to run before this reply
    // is built, as both callers do.
    QJsonObject data = notes::storeTotals(s, owner(r));
    // This counts the real cart, which adding to or removing from the store cart leaves as it was.
    data.insert(QStringLiteral("cart_count"), items(s, r).size());
    const QString side = added ? QStringLiteral("add") : QStringLiteral("remove");
    // Fields that do not apply are left out here, while marks() sends them as null or empty. The
    // id is sent for packages alone; the courses and notes depend on what the item holds, whatever
    // its type.
    if (type == QLatin1String("Package"))
        data.insert(side + QStringLiteral("_package_id"), id);
    if (!item.courses.isEmpty())
        data.insert(side + QStringLiteral("_package_courses_ids"), item.courses);
    if (!item.notes.isEmpty())
        data.insert(side + QStringLiteral("_package_notes_ids"), item.notes);
    return data;
}

// Handles two requests: "SubmitNote" moves the whole store cart into the real one, and any other
// type adds one item to the store cart. The second checks that the item exists, then its
// university, then duplicates, and saves nothing until all three have passed.
Reply storeAdd(DevServer &s, const Request &r, const QJsonObject &body)
{
    const QString type = body.value(QStringLiteral("type")).toString();
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    QJsonArray keys = notes::storeCart(s, owner(r));
    // This type names no single item, so it must be handled before notes::item() looks one up.
    if (type == QLatin1String("SubmitNote")) {
        // The store cart's notes go into the real cart; the total stays what was submitted.
        const QJsonObject totals = notes::storeTotals(s, owner(r));
        QJsonArray cart = items(s, r);
        const qint64 university = cartData(s).value(QStringLiteral("default_university")).toInteger();
        // The cart grows while it is searched, so a note is skipped both when it was in the real
        // cart before and when it comes twice in this list. The notes go in under "SubCourse"
        // keys, and cartView later recognises them through notes::cartRecord.
        for (const QJsonValue &n : notes::storeNotes(s, owner(r))) {
            const QString k = key(QStringLiteral("SubCourse"), n.toInteger());
            bool listed = false;
            for (const QJsonValue &v : cart)
                listed = listed || v.toObject().value(QStringLiteral("key")).toString() == k;
            if (!listed)
                cart.append(QJsonObject{{QStringLiteral("key"), k}, {QStringLiteral("university"), university}});
        }
        store(s, r, cart);
        // Emptying comes last, since the notes and the totals above are read while the store cart
        // is still filled.
        notes::putStoreCart(s, owner(r), QJsonArray());
        return ok(QJsonObject{{QStringLiteral("cart_count"), cart.size()}, {QStringLiteral("total"), totals.value("total")}},
                  pick(r, QJsonObject{{"en", "Added to the cart"}, {"ar", "تمت الإضافة إلى السلة"}}));
    }
    // The lookup does more than validate: the item's courses and notes are passed on to
    // storeReply.
    const notes::Item item = notes::item(type, id);
    if (!item.found)
        return fail(pick(r, QJsonObject{{"en", "This item is not sold here"}, {"ar", "هذا العنصر غير متوفر"}}));
    // Without the flag the request ends with 407 and the stored keys stay untouched. With it just
    // the local list is emptied, and the saved one is replaced further down when the new key has
    // been added.
    if (notes::otherUniversity(type, id)) {
        if (body.value(QStringLiteral("ignore_semester_diff")).toInteger() != 1)
            return fail(pick(r, QJsonObject{{"en", "Items from another university are in the cart"},
                                            {"ar", "توجد في السلة عناصر من جامعة أخرى"}}),
                        407);
        keys = {}; // the old items make way
    }
    // Runs after the possible emptying, so an add that clears the cart cannot be refused as a
    // duplicate.
    if (keys.contains(QJsonValue(key(type, id))))
        return fail(pick(r, QJsonObject{{"en", "Already in the cart"}, {"ar", "موجود في السلة بالفعل"}}));
    keys.append(key(type, id));
    notes::putStoreCart(s, owner(r), keys);
    return ok(storeReply(s, r, item, type, id, true),
              pick(r, QJsonObject{{"en", "Added to the cart"}, {"ar", "تمت الإضافة إلى السلة"}}));
}

// Looks for the exact key and replies with what went out. The item is looked up again for the
// reply, because the store cart holds keys alone and not the courses or notes behind them.
Reply storeRemove(DevServer &s, const Request &r, const QJsonObject &body)
{
    const QString type = body.value(QStringLiteral("type")).toString();
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    QJsonArray keys = notes::storeCart(s, owner(r));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys.at(i).toString() != key(type, id))
            continue;
        // Removing shifts the later entries down, which does no harm to the loop because the
        // function returns straight after.
        keys.removeAt(i);
        notes::putStoreCart(s, owner(r), keys);
        return ok(storeReply(s, r, notes::item(type, id), type, id, false));
    }
    return fail(pick(r, QJsonObject{{"en", "This item is not in the cart"}, {"ar", "هذا العنصر غير موجود في السلة"}}));
}

// Refusals come before store(), so a refused add leaves the cart as it was. The university is
// checked ahead of duplicates: an item that fails both tests gets the 407.
Reply cartAdd(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    if (body.value(QStringLiteral("for_notes_store")).toInteger() == 1)
        return storeAdd(s, r, body);
    const QString type = body.value(QStringLiteral("type")).toString();
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    const qint64 university = universityOf(s, body);
    QJsonArray cart = items(s, r);
    // The flag empties the local copy even when the universities agree. With Course:301 and
    // Course:302 in the cart, adding Course:301 with the flag succeeds and leaves Course:301
    // alone.
    if (body.value(QStringLiteral("ignore_semester_diff")).toInteger() == 1) {
        cart = {};
    } else {
        // Compares with the university saved in each entry, not with one looked up again. An empty
        // cart has nothing to compare and takes any university.
        for (const QJsonValue &v : cart)
            if (v.toObject().value(QStringLiteral("university")).toInteger() != university)
                return fail(pick(r, QJsonObject{{"en", "Items from another university are in the cart"},
                                                {"ar", "توجد في السلة عناصر من جامعة أخرى"}}),
                            407);
    }
    for (const QJsonValue &v : cart)
        if (v.toObject().value(QStringLiteral("key")).toString() == key(type, id))
            return fail(pick(r, QJsonObject{{"en", "Already in the cart"}, {"ar", "موجود في السلة بالفعل"}}));
    cart.append(QJsonObject{{QStringLiteral("key"), key(type, id)}, {QStringLiteral("university"), university}});
    // Must come before marks(), which reads the stored cart for its count and would otherwise be
    // one short.
    store(s, r, cart);
    QJsonObject data = marks(s, r);
    // The client is told the package's courses too, though the cart gains one entry, the package's
    // own key.
    if (type == QLatin1String("Package")) {
        data.insert(QStringLiteral("add_package_id"), id);
        data.insert(QStringLiteral("add_package_courses_ids"), packageCourses(s, id));
    }
    return ok(data, pick(r, QJsonObject{{"en", "Added to the cart"}, {"ar", "تمت الإضافة إلى السلة"}}));
}

// Removes one entry by its key, or the whole cart for type "All". Both successful paths store
// before they call marks(), so the count in the reply is the new one.
Reply cartRemove(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    if (body.value(QStringLiteral("for_notes_store")).toInteger() == 1)
        return storeRemove(s, r, body);
    const QString type = body.value(QStringLiteral("type")).toString();
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    QJsonArray cart = items(s, r);
    // Succeeds on an empty cart as well, and ignores the id.
    if (type == QLatin1String("All")) {
        store(s, r, QJsonArray());
        return ok(marks(s, r));
    }
    for (qsizetype i = 0; i < cart.size(); ++i) {
        if (cart.at(i).toObject().value(QStringLiteral("key")).toString() != key(type, id))
            continue;
        // The index is not used again after this, since the branch returns once the reply is
        // built.
        cart.removeAt(i);
        store(s, r, cart);
        QJsonObject data = marks(s, r);
        if (type == QLatin1String("Package")) {
            data.insert(QStringLiteral("remove_package_id"), id);
            data.insert(QStringLiteral("remove_package_courses_ids"), packageCourses(s, id));
        }
        return ok(data);
    }
    Reply refused =
        fail(pick(r, QJsonObject{{"en", "This item is not in the cart"}, {"ar", "هذا العنصر غير موجود في السلة"}}));
    // The badge still comes with a refusal.
    QJsonObject envelope = QJsonDocument::fromJson(refused.body).object();
    // fail() has already turned the reply into text, so the body is parsed, given its data and
    // written back. The other parts of the refusal, its status among them, are kept.
    envelope.insert(QStringLiteral("data"), marks(s, r));
    refused.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    return refused;
}

// Amounts are three-decimal texts; sums are kept in fils.
qint64 fils(const QJsonValue &v)
{
    // Works on the digits as text, which avoids the rounding of floating point. "12.5" gives whole
    // "12" and part "5000" cut to "500", so 12500. Digits past the third are cut, not rounded:
    // "3.1419" gives 3141. A value that is not a JSON string reads as empty and counts as 0.
    const QString t = v.toString();
    // The sign is taken off first because the whole part of "-0.250" would parse as plain 0 and
    // lose it. Here the magnitude is 250 and the result -250.
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString unsignedText = negative ? t.mid(1) : t;
    const qsizetype point = unsignedText.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? unsignedText : unsignedText.left(point);
    const QString part =
        point < 0 ? QStringLiteral("000") : (unsignedText.mid(point + 1) + QStringLiteral("000")).left(3);
    const qint64 magnitude = whole.toLongLong() * 1000 + part.toLongLong();
    return negative ? -magnitude : magnitude;
}

// The reverse of fils(): 12500 becomes "12.500" and 5 becomes "0.005", with the remainder padded
// to three digits. The sign is written separately because -250 / 1000 is 0 in integer division,
// which would drop the minus of "-0.250".
QString text(qint64 f)
{
    const qint64 m = f < 0 ? -f : f;
    return (f < 0 ? QStringLiteral("-") : QString()) + QString::number(m / 1000) + QLatin1Char('.')
           + QStringLiteral("%1").arg(m % 1000, 3, 10, QLatin1Char('0'));
}

// The cart row of a course, sub-course or lecture that the course pages serve
// ("Course:301"): its list and record, or an empty record.
std::pair<QString, QJsonObject> pageRecord(DevServer &s, const Request &r, const QString &k)
{
    // The first part of the key picks the page and the list, and the rest is the id appended to
    // the path. A type other than the three below requests no page and ends as an empty record.
    const QString type = k.section(QLatin1Char(':'), 0, 0);
    const QString id = k.section(QLatin1Char(':'), 1);
    // Asks this server's own endpoint on behalf of the same request and unwraps its data. A body
    // that is not a JSON object gives an empty object instead of an error.
    const auto data = [&](const QString &path) {
        return QJsonDocument::fromJson(s.internal(r, path + id).body).object().value(QStringLiteral("data")).toObject();
    };
    QJsonObject record;
    QString list;
    if (type == QLatin1String("Course")) {
        record = data(QStringLiteral("course/"));
        list = QStringLiteral("courses");
    } else if (type == QLatin1String("SubCourse")) {
        record = data(QStringLiteral("lectures_by_sub_course_id/")).value(QStringLiteral("sub_course")).toObject();
        list = QStringLiteral("sub_courses");
    } else if (type == QLatin1String("ClassCourse")) {
        record = data(QStringLiteral("lecture/")).value(QStringLiteral("lecture")).toObject();
        list = QStringLiteral("lectures");
    }
    // Callers take an empty record to mean "no such item". This return is the one way to get it,
    // since a row built below has at least is_purchased.
    if (record.isEmpty())
        return {};
    QJsonObject row;
    // Copies just the fields the page really sent. A missing price_after_discount stays missing,
    // and cartView relies on that to tell an item without a discount.
    for (const char *field : {"id", "name", "price", "price_after_discount", "discount_percentage", "course_id",
                              "sub_course_id", "course_name", "teacher_id", "teacher_first_name", "teacher_last_name",
                              "media", "has_attendance", "attendance_price"})
        if (record.contains(QLatin1String(field)))
            row.insert(QLatin1String(field), record.value(QLatin1String(field)));
    row.insert(QStringLiteral("is_purchased"), 0);
    // These rows offer no options: cartView fills in attendances for catalogue courses alone.
    if (list == QLatin1String("courses")) {
        row.insert(QStringLiteral("attendances"), QJsonArray());
        row.insert(QStringLiteral("add_ons"), QJsonArray());
    }
    if (list == QLatin1String("sub_courses"))
        row.insert(QStringLiteral("in_cart_attendance"), 0);
    // Prices such as "10" are sent as the server sends them: three decimals.
    for (const char *field : {"price", "price_after_discount"})
        if (row.contains(QLatin1String(field)))
            row.insert(QLatin1String(field), text(fils(row.value(QLatin1String(field)))));
    return {list, row};
}

// Amounts are in fils so they can still be split and added; data holds the same totals as text.
// The items total already includes the lectures, so a plan must subtract them before it splits the
// rest.
struct CartView
{
    QJsonObject data;
    qint64 lectures = 0; // paid with the first installment
    qint64 items = 0;    // total without debts
    qint64 debts = 0;
};

// Builds the view in two passes: first the cart items found in the catalogue, then the remaining
// keys through the notes store or the course pages. Both add to the same sums. Debts, shipping and
// branches follow, because shipping depends on the finished notes sum.
CartView cartView(DevServer &s, const Request &r)
{
    const QJsonObject demo = cartData(s);
    const QJsonObject catalogue = demo.value(QStringLiteral("catalogue")).toObject();
    // As a set, a key counts once however often it is stored. It keeps no order, so rows added in
    // the second pass may come in any order.
    QSet<QString> keys;
    for (const QJsonValue &v : items(s, r))
        keys.insert(v.toObject().value(QStringLiteral("key")).toString());

    // All five lists are sent even when empty.
    QJsonObject lists{{QStringLiteral("courses"), QJsonArray()},
                      {QStringLiteral("sub_courses"), QJsonArray()},
                      {QStringLiteral("services"), QJsonArray()},
                      {QStringLiteral("lectures"), QJsonArray()},
                      {QStringLiteral("notes"), QJsonArray()}};
    qint64 subTotal = 0, discount = 0, notes = 0, lectures = 0;
    // Walks the catalogue instead of the cart, so these rows follow the catalogue's order and not
    // the order in which they were added.
    for (auto it = catalogue.begin(); it != catalogue.end(); ++it) {
        if (!keys.contains(it.key()))
            continue;
        const QString list = it.value().toObject().value(QStringLiteral("list")).toString();
        QJsonObject record = it.value().toObject().value(QStringLiteral("record")).toObject();
        const qint64 id = record.value(QStringLiteral("id")).toInteger();
        const qint64 price = fils(record.value(QStringLiteral("price")));
        // The sub total takes the full price and the reduction is summed apart. A price of
        // "40.000" with "30.000" after discount adds 40000 to subTotal and 10000 to discount.
        subTotal += price;
        if (record.contains(QStringLiteral("price_after_discount")))
            discount += price - fils(record.value(QStringLiteral("price_after_discount")));
        if (list == QLatin1String("courses")) {
            // An option is in the cart under its own word: 0 "Attendance", -1 "GoldenAttendance", else "SubCourse".
            QJsonArray options = record.value(QStringLiteral("attendances")).toArray();
            for (qsizetype i = 0; i < options.size(); ++i) {
                QJsonObject o = options.at(i).toObject();
                const qint64 oid = o.value(QStringLiteral("id")).toInteger();
                // The two attendance options are keyed by the course's id, because their own ids 0
                // and -1 are the same for all courses. Other options are sub-courses with an id of
                // their own.
                const QString k = oid == 0    ? key(QStringLiteral("Attendance"), id)
                                  : oid == -1 ? key(QStringLiteral("GoldenAttendance"), id)
                                              : key(QStringLiteral("SubCourse"), oid);
                const bool chosen = keys.contains(k);
                o.insert(QStringLiteral("in_cart"), chosen ? 1 : 0);
                // An option is charged on top of its course, at its full price.
                if (chosen)
                    subTotal += fils(o.value(QStringLiteral("price")));
                // at() gave a copy, so the changed option has to be written back, and the whole
                // array into the record after the loop.
                options[i] = o;
            }
            record.insert(QStringLiteral("attendances"), options);
        } else if (list == QLatin1String("sub_courses")) {
            const bool attendance = keys.contains(key(QStringLiteral("SubAttendance"), id));
            record.insert(QStringLiteral("in_cart_attendance"), attendance ? 1 : 0);
            if (attendance)
                subTotal += fils(QJsonValue(record.value(QStringLiteral("attendance_price")).toString()));
        } else if (list == QLatin1String("notes")) {
            // Notes are part of subTotal already; this second sum decides the shipping fee and is
            // shown as notes_store_total.
            notes += price;
        } else if (list == QLatin1String("lectures")) {
            // Also within subTotal; kept apart so that installments can charge lectures with the
            // first payment.
            lectures += price;
        }
        // Qt's JSON containers hand out copies, so the list is taken out, extended and put back. A
        // list name not among the five would start a new list.
        QJsonArray into = lists.value(list).toArray();
        into.append(record);
        lists.insert(list, into);
    }

    // Items outside the cart's own catalogue take their row from the course pages.
    for (const QString &k : keys) {
        // The first pass has already shown and charged these.
        if (catalogue.contains(k))
            continue;
        // A note the notes store moved into the cart.
        const QJsonObject storeNote = notes::cartRecord(k);
        // Has to come before pageRecord: a moved note has a "SubCourse" key, which pageRecord
        // would treat as a sub-course and request from its page.
        if (!storeNote.isEmpty()) {
            const qint64 price = fils(storeNote.value(QStringLiteral("price")));
            subTotal += price;
            notes += price;
            QJsonArray into = lists.value(QStringLiteral("notes")).toArray();
            into.append(storeNote);
            lists.insert(QStringLiteral("notes"), into);
            continue;
        }
        const auto [list, record] = pageRecord(s, r, k);
        // Keys without a page are passed over and cost nothing here. Attendance keys are among
        // those pageRecord has no page for; their price is added with the course or sub-course
        // they belong to.
        if (record.isEmpty())
            continue;
        const qint64 price = fils(record.value(QStringLiteral("price")));
        subTotal += price;
        if (record.contains(QStringLiteral("price_after_discount")))
            discount += price - fils(record.value(QStringLiteral("price_after_discount")));
        if (list == QLatin1String("lectures"))
            lectures += price;
        QJsonArray into = lists.value(list).toArray();
        into.append(record);
        lists.insert(list, into);
    }

    // Visitors with just a guest token see no debts, and their total_with_debts equals the total.
    const bool signedIn = r.header("Authorization").startsWith("Bearer ");
    const QJsonArray debts = signedIn ? demo.value(QStringLiteral("debts")).toArray() : QJsonArray();
    qint64 debtTotal = 0;
    for (const QJsonValue &d : debts)
        debtTotal += fils(d.toObject().value(QStringLiteral("total")));

    const qint64 freeAmount = fils(demo.value(QStringLiteral("free_shipping_amount")));
    qint64 shipping = 0;
    const QString city = r.query.queryItemValue(QStringLiteral("city_id"));
    // A fee needs a chosen city, at least one priced note and a notes sum below the limit. With a
    // limit of "20.000", notes of 19999 fils pay the fee and notes of 20000 do not. A city without
    // a fee of its own pays the default one.
    if (!city.isEmpty() && notes > 0 && notes < freeAmount) {
        const QJsonObject fees = demo.value(QStringLiteral("shipping_fees")).toObject();
        shipping = fils(fees.contains(city) ? fees.value(city) : fees.value(QStringLiteral("default")));
    }
    // Debts stay out of this sum. For example, 40000 less a discount of 10000 plus shipping of
    // 2000 gives 32000, shown as "32.000".
    const qint64 total = subTotal - discount + shipping;

    CartView view;
    view.data = lists;
    view.data.insert(QStringLiteral("debts"), debts);
    // A user may have branches of their own (the delivery demo: one without a position).
    const QJsonObject ownBranches = demo.value(QStringLiteral("pickup_locations_by_user")).toObject();
    // A user's own branches replace the common ones instead of adding to them.
    QJsonArray branches =
        (ownBranches.contains(owner(r)) ? ownBranches.value(owner(r)) : demo.value(QStringLiteral("pickup_locations")))
            .toArray();
    for (qsizetype i = 0; i < branches.size(); ++i) {
        QJsonObject b = branches.at(i).toObject();
        // Fields given per language are reduced to the request's language; plain texts pass
        // unchanged.
        for (const char *field : {"name", "address", "notes"})
            if (b.value(QLatin1String(field)).isObject())
                b.insert(QLatin1String(field), pick(r, b.value(QLatin1String(field))));
        branches[i] = b;
    }
    view.data.insert(QStringLiteral("pickup_locations"), branches);
    view.data.insert(QStringLiteral("sub_total"), text(subTotal));
    view.data.insert(QStringLiteral("discount"), text(discount));
    view.data.insert(QStringLiteral("total"), text(total));
    view.data.insert(QStringLiteral("total_with_debts"), text(total + debtTotal));
    view.data.insert(QStringLiteral("notes_store_total"), text(notes));
    view.data.insert(QStringLiteral("shipping_fee"), text(shipping));
    view.data.insert(QStringLiteral("free_shipping_amount"), text(freeAmount));
    view.lectures = lectures;
    view.items = total;
    view.debts = debtTotal;
    return view;
}

Reply carts(DevServer &s, const Request &r) { return ok(cartView(s, r).data); }

// The plan of the asked option (the first by default): the lectures and the
// debts with the first installment, the rest in equal shares, the remainder of
// the split on the first.
Reply installments(DevServer &s, const Request &r)
{
    // Uses the same view as the cart page, so a city_id in this query adds shipping to the amount
    // being split.
    const CartView view = cartView(s, r);
    // Needs at least one plan in cart.json, and a count of 1 or more in the chosen one, since
    // first() and the division below depend on them.
    const QJsonArray plans = cartData(s).value(QStringLiteral("plans")).toArray();
    // A missing or unreadable option reads as 0. An id that matches no plan leaves the first plan
    // selected.
    const qint64 asked = r.query.queryItemValue(QStringLiteral("installment_option_id")).toLongLong();
    QJsonObject plan = plans.first().toObject();
    QJsonArray options;
    for (const QJsonValue &p : plans) {
        const QJsonObject o = p.toObject();
        if (o.value(QStringLiteral("id")).toInteger() == asked)
            plan = o;
        options.append(QJsonObject{{QStringLiteral("id"), o.value(QStringLiteral("id"))},
                                   {QStringLiteral("name"), pick(r, o.value(QStringLiteral("name")))},
                                   {QStringLiteral("discount_percentage"), QStringLiteral("0")},
                                   {QStringLiteral("total_after_discount"), text(view.items)}});
    }
    const qint64 count = plan.value(QStringLiteral("count")).toInteger();
    // Lectures are taken out before the split and added to the first installment again below.
    // Shipping, being part of the items total, is split with the rest.
    const qint64 splitting = view.items - view.lectures;
    // Integer division drops the remainder, and the first share takes what the others leave.
    // 100000 fils over 3 give a share of 33333 and a first of 100000 - 66666 = 33334, so the parts
    // add up exactly. With a count of 1 the first is the whole amount.
    const qint64 share = splitting / count;
    const qint64 first = splitting - share * (count - 1);
    QJsonArray list;
    const QDate today = QDate::currentDate();
    for (qint64 k = 0; k < count; ++k) {
        // Lectures and debts fall on k 0 alone, so the totals of all installments together equal
        // the items plus the debts, the same sum as the reply's total.
        const qint64 subscription = k == 0 ? first : share;
        const qint64 lectures = k == 0 ? view.lectures : 0;
        const qint64 debts = k == 0 ? view.debts : 0;
        QJsonObject inst{
            {QStringLiteral("name"), pick(r, QJsonObject{{"en", QStringLiteral("Installment %1").arg(k + 1)},
                                                         {"ar", QStringLiteral("القسط %1").arg(k + 1)}})},
            {QStringLiteral("down_payment"), k == 0},
            {QStringLiteral("New Subscription"), text(subscription)},
            {QStringLiteral("Lectures"), text(lectures)},
            {QStringLiteral("old_subscriptions"), QJsonArray()},
            {QStringLiteral("total_no_debts"), text(subscription + lectures)},
            {QStringLiteral("total_debts"), text(debts)},
            {QStringLiteral("total"), text(subscription + lectures + debts)}};
        // The first installment carries no date. The others count whole months from today, not
        // from the date before, so a short month does not shift later ones: from 31 January they
        // fall on the last day of February and then on 31 March.
        if (k > 0)
            inst.insert(QStringLiteral("date"), today.addMonths(int(k)).toString(Qt::ISODate));
        list.append(inst);
    }
    // The range for the first installment runs from its computed share to the whole split amount;
    // lectures and debts are in neither bound.
    const QJsonObject data{
        {QStringLiteral("total"), text(view.items + view.debts)},
        {QStringLiteral("message"),
         pick(r, QJsonObject{{"en", "The first installment is paid today"}, {"ar", "يدفع القسط الأول اليوم"}})},
        {QStringLiteral("total_discounted"), text(splitting)},
        {QStringLiteral("first_installment_min"), text(first)},
        {QStringLiteral("first_installment_max"), text(splitting)},
        {QStringLiteral("can_choose_first_installment"), 1},
        // A cart with the feed's anatomy course may be paid with a friends coupon.
        {QStringLiteral("can_friend_coupon"),
         run::cartKeys(s, owner(r)).contains(QStringLiteral("Course:303")) ? 1 : 0},
        {QStringLiteral("installment_options"), options},
        {QStringLiteral("selected_option"), QJsonObject{{QStringLiteral("id"), plan.value(QStringLiteral("id"))},
                                                        {QStringLiteral("semester_id"), 1},
                                                        {QStringLiteral("discount"), QStringLiteral("0")},
                                                        {QStringLiteral("installment_number"), count}}},
        {QStringLiteral("installments"), list}};
    return ok(data);
}

// Each user (or visitor) keeps favourites of their own, all starting from the demo's.
QString favouritesKey(const Request &r) { return QStringLiteral("favorites ") + owner(r); }

// The first use copies the demo's list into the run's state under the owner's key, and later calls
// read that copy. What is returned is a copy again, so a change must be inserted under the same
// key to last.
QJsonObject favourites(DevServer &s, const Request &r)
{
    if (!s.state().contains(favouritesKey(r)))
        s.state().insert(favouritesKey(r), s.data(QStringLiteral("favorites.json")).toObject());
    return s.state().value(favouritesKey(r)).toObject();
}

// Drops all entries with this id and keeps the order of the rest. An entry without a numeric id
// counts as id 0.
QJsonArray without(const QJsonArray &list, qint64 id)
{
    QJsonArray out;
    for (const QJsonValue &v : list)
        if (v.toObject().value(QStringLiteral("id")).toInteger() != id)
            out.append(v);
    return out;
}

Reply favoritesGet(DevServer &s, const Request &r) { return ok(favourites(s, r)); }

// The server flips the mark: an entry leaves the list, another joins it with
// the record its page serves.
Reply favoritesPost(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const QString kind = body.value(QStringLiteral("type")).toString();
    const QJsonValue idValue = body.value(QStringLiteral("id"));
    // Accepts the id as text or as a number: "301" and 301 both give 301.
    const qint64 id = idValue.isString() ? idValue.toString().toLongLong() : idValue.toInteger();
    // Any type other than the first two is taken as a lecture.
    const QString listKey = kind == QLatin1String("course")       ? QStringLiteral("courses")
                            : kind == QLatin1String("sub_course") ? QStringLiteral("sub_courses")
                                                                  : QStringLiteral("lectures");
    QJsonObject f = favourites(s, r);
    const QJsonArray before = f.value(listKey).toArray();
    QJsonArray after = without(before, id);
    // Equal sizes mean nothing was removed, so the item was not a favourite and is to be added.
    // Otherwise the removal above was the whole toggle.
    if (after.size() == before.size()) {
        const QString type = listKey == QLatin1String("courses")       ? QStringLiteral("Course")
                             : listKey == QLatin1String("sub_courses") ? QStringLiteral("SubCourse")
                                                                       : QStringLiteral("ClassCourse");
        // The page types are spelled differently from the favourites' types, so the key is rebuilt
        // from the list: "sub_courses" becomes "SubCourse:12". The cart is searched for the same
        // spelling below.
        auto [list, row] = pageRecord(s, r, type + QLatin1Char(':') + QString::number(id));
        // An item without a page is not added. The list is stored unchanged and the reply is still
        // a success.
        if (!row.isEmpty()) {
            row.insert(QStringLiteral("is_favorite"), 1);
            row.insert(QStringLiteral("in_cart"),
                       run::cartKeys(s, owner(r)).contains(type + QLatin1Char(':') + QString::number(id)) ? 1 : 0);
            row.insert(QStringLiteral("for_sale"), 1);
            row.insert(QStringLiteral("is_locked"), 0);
            row.insert(QStringLiteral("is_blocked"), 0);
            if (listKey == QLatin1String("courses"))
                row.insert(QStringLiteral("notes"), QJsonArray());
            after.append(row);
        }
    }
    f.insert(listKey, after);
    s.state().insert(favouritesKey(r), f);
    return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "Favourites updated"}, {"ar", "تم تحديث المفضلة"}}));
}

Reply follow(DevServer &s, const Request &r)
{
    const qint64 id = r.param("id").toLongLong();
    QJsonObject f = favourites(s, r);
    QJsonObject following = s.state().value(QStringLiteral("following")).toObject();
    // A teacher with no entry counts as followed. The first call for teacher 12 therefore gives
    // false, the second true.
    const bool now = !following.value(QString::number(id)).toBool(true);
    following.insert(QString::number(id), now);
    s.state().insert(QStringLiteral("following"), following);
    // Unfollowing also takes the teacher out of this user's favourites. Following again sets the
    // mark but does not put the entry back.
    if (!now)
        f.insert(QStringLiteral("teachers"), without(f.value(QStringLiteral("teachers")).toArray(), id));
    s.state().insert(favouritesKey(r), f);
    return ok(QJsonObject{{QStringLiteral("is_following"), now ? 1 : 0}});
}

// The demo's subscriptions and what was bought in this run.
Reply mySubscriptions(DevServer &s, const Request &r)
{
    // Works on a local copy that is not stored, so bought items are merged afresh for each reply.
    QJsonObject subs = s.data(QStringLiteral("subscriptions.json")).toObject();
    for (const QString &k : run::bought(s, run::owner(r))) {
        const auto [list, row] = pageRecord(s, r, k);
        // Bought lectures have a page but no place among the subscriptions, so just courses and
        // sub-courses pass.
        if (row.isEmpty() || (list != QLatin1String("courses") && list != QLatin1String("sub_courses")))
            continue;
        QJsonArray into = subs.value(list).toArray();
        bool listed = false;
        // Guards against listing an item twice when the demo's subscriptions already contain what
        // was bought.
        for (const QJsonValue &v : into)
            listed = listed || v.toObject().value(QStringLiteral("id")) == row.value(QStringLiteral("id"));
        if (listed)
            continue;
        QJsonObject entry{{QStringLiteral("id"), row.value(QStringLiteral("id"))},
                          {QStringLiteral("name"), row.value(QStringLiteral("name"))},
                          {QStringLiteral("is_locked"), 0},
                          {QStringLiteral("is_blocked"), 0},
                          {QStringLiteral("has_media"), false},
                          {QStringLiteral("media"), QJsonArray()},
                          {QStringLiteral("created_at"), QStringLiteral("2026-09-01T08:00:00.000000Z")},
                          {QStringLiteral("updated_at"), QStringLiteral("2026-09-01T08:00:00.000000Z")}};
        if (list == QLatin1String("courses")) {
            entry.insert(QStringLiteral("teacher_first_name"), row.value(QStringLiteral("teacher_first_name")));
            entry.insert(QStringLiteral("teacher_last_name"), row.value(QStringLiteral("teacher_last_name")));
            entry.insert(QStringLiteral("second_category_name"),
                         QJsonObject{{"en", "College of Engineering"}, {"ar", "كلية الهندسة"}});
        } else {
            entry.insert(QStringLiteral("course_id"), row.value(QStringLiteral("course_id")));
        }
        // Bought items go ahead of the demo's, and the last one in the bought list ends up on top.
        into.prepend(entry);
        subs.insert(list, into);
    }
    return ok(subs);
}
} // namespace

// In fils: after discount, with shipping if the query names a city, and without debts. It builds
// the whole view, including the internal page requests, on every call.
qint64 run::cartTotal(DevServer &s, const Request &r) { return cartView(s, r).items; }

// The {id} in the follow path is what follow() reads with param("id"). That route is a GET
// although it changes state, so repeating the request flips the mark back.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("carts"), carts},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("installments"), installments},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("cart/add"), cartAdd},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("cart/remove"), cartRemove},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("favorites"), favoritesGet},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("favorites"), favoritesPost},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teachers/follow/{id}"), follow},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("my_subscriptions"), mySubscriptions}, )
} // namespace devserver
