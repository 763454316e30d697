/*
 * Keeps the active classes as one JSON object in the run's state, keyed by the class id as text,
 * and serves, edits and draws them. Create and update fill a class from the form with readForm,
 * store it with keep, then copy its summary into the teacher tree with listRow, where the lists
 * read it. What the client gets back goes through shown, which completes the course and picks the
 * texts on a copy, so the stored class stays free of request-specific values. The QR address in
 * that reply leads back to qrPicture.
 */
#include "DevServer.h"
#include "TeacherTree.h"

#include <QRegularExpression>
#include <qrencode.h>

// The demo teacher's active classes (data/active_classes.json): 401 with sessions
// on two days in two rooms and members, 402 without sessions, 403 without
// members. A created or updated class is kept for the run (state "activeClasses")
// and shows in "teacher/active_classes" and the home. Its QR picture is an SVG
// made here from the class's link. Session 4012 cannot be deleted.
namespace devserver {
namespace {
using namespace teachertree;

const QString kClasses = QStringLiteral("activeClasses");
constexpr qint64 kUndeletableSession = 4012;
// The link the QR picture holds; the app's share text names the same path.
const QString kLinkBase = QStringLiteral("https://pexa.links.example.com/ActiveClass?id=");

// Filled from the data on first use, then the run's own copy is served. The result is a copy: a
// change to it needs keep to reach the state.
QJsonObject classes(DevServer &s)
{
    if (!s.state().contains(kClasses))
        s.state().insert(kClasses, s.data(QStringLiteral("active_classes.json")).toObject().value("classes"));
    return s.state().value(kClasses).toObject();
}

void keep(DevServer &s, const QJsonObject &all) { s.state().insert(kClasses, all); }

// The Arabic literals arrive as UTF-8 bytes, so both texts are decoded with fromUtf8 before one is
// picked.
Reply said(const Request &r, bool success, const char *en, const char *ar, const QJsonValue &data = QJsonValue::Null)
{
    return envelope(success, pick(r, QJsonObject{{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}}), data);
}

// Uses the host the client called, so the picture comes from the same server as the class. For id
// 401 the last part is "401.svg", which reaches qrPicture as its file parameter.
QString qrAddress(const Request &r, qint64 id)
{
    return QStringLiteral("http://") + r.host + QStringLiteral("/public/api/active_class_qr/") + QString::number(id)
           + QStringLiteral(".svg");
}

// The class's course as the backend describes it: the tree's course with every key.
QJsonObject courseRecord(DevServer &s, const QJsonObject &course)
{
    const qint64 id = course.value("id").toInteger();
    // A course that is not in the tree becomes an empty object, and the defaults below then fill
    // the record.
    const QJsonObject held = teachertree::course(s, id).value_or(QJsonObject());
    // The default stands in for a missing key only; a held null or number goes out as it is.
    // Without a held price the client gets the text "0".
    const auto text = [&](const char *key, const char *otherwise) {
        return held.contains(QLatin1String(key)) ? held.value(QLatin1String(key)) : QJsonValue(otherwise);
    };
    // Id and name come from the class's own course, the changing details from the tree. The
    // default 21 is written twice, for second_category_id and inside second_category, and the two
    // must stay equal.
    return QJsonObject{{"id", id},
                       {"name", course.value("name")},
                       {"description", held.value("description").isObject() ? held.value("description")
                                                                            : QJsonValue(QJsonObject{{"ar", ""}})},
                       {"price", text("price", "0")},
                       {"price_after_discount", text("price_after_discount", "0")},
                       {"teacher_id", 201},
                       {"intro_video", QJsonValue::Null},
                       {"whatsapp_link", QJsonValue::Null},
                       {"has_attendance", held.value("has_attendance").toInt()},
                       {"attendance_price", text("attendance_price", "0")},
                       {"second_category_id", held.value("second_category_id").toInt(21)},
                       {"third_category_id", held.value("third_category_id").toInt(31)},
                       {"first_category_id", 1},
                       {"semester_id", 1},
                       {"parent_id", QJsonValue::Null},
                       {"active", true},
                       {"show_order", 1},
                       {"is_featured", 0},
                       {"is_recommended", 0},
                       {"discount_percentage", text("discount_percentage", "0")},
                       {"is_purchased", 0},
                       {"is_locked", 0},
                       {"is_blocked", 0},
                       {"has_media", false},
                       {"second_category", QJsonObject{{"id", held.value("second_category_id").toInt(21)},
                                                       {"name", held.value("second_category_name")},
                                                       {"first_category_id", 1},
                                                       {"has_media", false},
                                                       {"media", QJsonArray()}}},
                       {"media", QJsonArray()}};
}

// A class as the app reads it: texts in the request's language, the QR address here.
QJsonObject shown(DevServer &s, const Request &r, QJsonObject c)
{
    // c was passed by value, so the full course and the picked texts do not reach the stored
    // class.
    c.insert("course", courseRecord(s, c.value("course").toObject()));
    c = localized(r, c, {"name", "second_category_name"});
    QJsonArray lectures;
    for (const QJsonValue &v : c.value("lectures").toArray())
        lectures.append(localized(r, v.toObject(), {"name"}));
    c.insert("lectures", lectures);
    QJsonArray sessions;
    for (const QJsonValue &v : c.value("sessions").toArray())
        sessions.append(localized(r, v.toObject(), {"room_name"}));
    c.insert("sessions", sessions);
    // Made for each reply and not stored, since it depends on the request's host.
    c.insert("qr_url", qrAddress(r, c.value("id").toInteger()));
    return c;
}

Reply details(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    // The id stays text because the classes are keyed by text: "401" is found, "0401" is not.
    const QString id = r.query.queryItemValue(QStringLiteral("active_class_id"));
    const QJsonObject all = classes(s);
    // A caller who is not the owner gets the same answer as one who asks for an unknown id.
    if (!isOwner(s, r) || !all.contains(id))
        return said(r, false, "This class was not found", "لم يتم العثور على هذا الفصل");
    return ok(shown(s, r, all.value(id).toObject()));
}

QByteArray qrSvg(const QString &text)
{
    // Version 0 lets libqrencode choose the size from the text length; the last argument keeps
    // upper and lower case apart, which the link needs. The call returns null on failure, and the
    // picture is then empty.
    QRcode *code = QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    const int n = code->width;
    // The blank border of four modules that the QR standard asks for on each side. A code 33
    // modules wide gives a viewBox of 41.
    const int edge = 4;
    QByteArray svg = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ")
                     + QByteArray::number(n + 2 * edge) + ' ' + QByteArray::number(n + 2 * edge)
                     + "\" shape-rendering=\"crispEdges\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/><path "
                       "fill=\"#000\" d=\"";
    // The modules lie row by row, one byte each, and the lowest bit says dark; the other bits must
    // be masked off. Each dark module becomes one closed unit square, so the module at 0,0 is
    // written "M4,4h1v1h-1z".
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (code->data[y * n + x] & 1)
                svg += 'M' + QByteArray::number(x + edge) + ',' + QByteArray::number(y + edge) + "h1v1h-1z";
    svg += "\"/></svg>";
    // The library allocated the code and the caller must free it, after the last read of its data.
    // The early return above has nothing to free.
    QRcode_free(code);
    return svg;
}

Reply qrPicture(DevServer &s, const Request &r)
{
    QString file = r.param(QStringLiteral("file"));
    if (!file.endsWith(QLatin1String(".svg")))
        return Reply{404, "{}"};
    // Drops the four characters of ".svg", which leaves the class id as text, ready to be used as
    // a key.
    file.chop(4);
    // Only a class that exists now gets a picture, so created classes have one at once.
    if (!classes(s).contains(file))
        return Reply{404, "{}"};
    // An image is expected here, so the bytes go out directly and not in the JSON envelope.
    return Reply{200, qrSvg(kLinkBase + file), "image/svg+xml"};
}

// The lecture of the offered courses with this id, as a class holds it.
QJsonObject offeredLecture(DevServer &s, qint64 id)
{
    const QJsonObject lists = tree(s).value(QStringLiteral("lists_lite")).toObject();
    // The lectures sit inside the offered courses, so all courses are searched and the first match
    // wins. Only id and name are taken over; an empty object means not found.
    for (const QJsonValue &c : lists.value("courses").toArray())
        for (const QJsonValue &l : c.toObject().value("lectures").toArray())
            if (l.toObject().value("id").toInteger() == id)
                return QJsonObject{{"id", id}, {"name", l.toObject().value("name")}};
    return {};
}

// Finds an entry in the named list, or returns an empty object. readForm refuses a missing course
// but accepts a missing room.
QJsonObject offered(DevServer &s, const char *list, qint64 id)
{
    const QJsonObject lists = tree(s).value(QStringLiteral("lists_lite")).toObject();
    for (const QJsonValue &v : lists.value(QLatin1String(list)).toArray())
        if (v.toObject().value("id").toInteger() == id)
            return v.toObject();
    return {};
}

// The form's fields into a class: name, price, course, lectures and sessions
// (numbered with gaps; the students of a kept session stay).
std::optional<Reply> readForm(DevServer &s, const Request &r, QJsonObject &c)
{
    // Returns a reply when the form is refused and nullopt when c is filled. A refusal can come
    // after c was partly changed, so the caller must store c only after nullopt.
    const QHash<QString, QString> f = r.formFields();
    const QString name = f.value(QStringLiteral("name")).trimmed();
    const qint64 courseId = f.value(QStringLiteral("course_id")).toLongLong();
    if (name.isEmpty())
        return said(r, false, "The class name is required", "اسم الفصل مطلوب");
    const QJsonObject course = offered(s, "courses", courseId);
    if (course.isEmpty())
        return said(r, false, "Choose a course", "اختر الدورة");
    // The form has a single name, so it is stored under both languages and a reader of either one
    // finds it.
    c.insert("name", QJsonObject{{"en", name}, {"ar", name}});
    c.insert("price", f.value(QStringLiteral("price")));
    c.insert("course_id", courseId);
    c.insert("course", QJsonObject{{"id", courseId}, {"name", course.value("name")}});
    QJsonArray lectures;
    // Stops at the first missing number: with class_ids[0], [1] and [3] the last is not read. An
    // id that is not offered is skipped without an error.
    for (int i = 0; f.contains(QStringLiteral("class_ids[%1]").arg(i)); ++i) {
        const QJsonObject l = offeredLecture(s, f.value(QStringLiteral("class_ids[%1]").arg(i)).toLongLong());
        if (!l.isEmpty())
            lectures.append(l);
    }
    c.insert("lectures", lectures);
    // The old sessions are remembered by id before the new list replaces them, since the form does
    // not carry their students.
    QHash<qint64, QJsonObject> before;
    for (const QJsonValue &v : c.value("sessions").toArray())
        before.insert(v.toObject().value("id").toInteger(), v.toObject());
    // A session is recognized by its date field: "session[2][date]" yields 2. Fields of a number
    // without a date are not looked at.
    static const QRegularExpression key(QStringLiteral(R"(^session\[(\d+)\]\[date\]$)"));
    QList<int> numbers;
    for (auto it = f.begin(); it != f.end(); ++it)
        if (const auto m = key.match(it.key()); m.hasMatch())
            numbers.append(m.captured(1).toInt());
    // A QHash has no fixed order, so sorting restores the order of the form. Gaps are fine: 0, 3
    // and 7 give three sessions. listRow depends on this order, as it shows the first session.
    std::sort(numbers.begin(), numbers.end());
    QJsonArray sessions;
    qint64 next = c.value("id").toInteger() * 10 + 100;
    for (const int i : numbers) {
        // Builds the full field name, such as "session[2][room_id]"; a missing field reads as an
        // empty string.
        const auto at = [&](const char *field) { return f.value(QStringLiteral("session[%1][%2]").arg(i).arg(field)); };
        const QDate day = QDate::fromString(at("date"), QStringLiteral("yyyy-MM-dd"));
        // Five characters are taken as hours and minutes, so "09:30" becomes "09:30:00". Any other
        // length is passed on unchanged, and an empty time is refused below.
        const QString from = at("from").size() == 5 ? at("from") + QStringLiteral(":00") : at("from");
        const QString to = at("to").size() == 5 ? at("to") + QStringLiteral(":00") : at("to");
        if (!day.isValid() || from.isEmpty() || to.isEmpty())
            return said(r, false, "Every session needs a day and its times", "كل حصة تحتاج يوماً ووقتاً");
        const qint64 roomId = at("room_id").toLongLong();
        // A session sent with its id keeps it, and through it its students.
        const qint64 id = at("id").isEmpty() ? next++ : at("id").toLongLong();
        // Looked up for the name alone. For an unknown room the value is undefined and room_name
        // is left out.
        const QJsonObject room = offered(s, "rooms", roomId);
        // A new id is not in the remembered sessions, so its students come out as an empty array.
        // The midnight time after the day belongs to the stored format, and listRow cuts it off
        // again.
        sessions.append(QJsonObject{{"id", id},
                                    {"date", day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")},
                                    {"from", from},
                                    {"to", to},
                                    {"room_id", roomId},
                                    {"active", true},
                                    {"active_class_id", c.value("id")},
                                    {"room_name", room.value("name")},
                                    {"students", before.value(id).value("students").toArray()}});
    }
    c.insert("sessions", sessions);
    return std::nullopt;
}

// The class's row of the lists, first for a new class.
void listRow(DevServer &s, const QJsonObject &c)
{
    QJsonObject t = tree(s);
    QJsonArray rows = t.value("active_classes").toArray();
    const QJsonArray sessions = c.value("sessions").toArray();
    // The number of students is counted from the array, not read from the class's own
    // current_students_number.
    QJsonObject row{{"id", c.value("id")},
                    {"course_name", c.value("course").toObject().value("name")},
                    {"name", c.value("name")},
                    {"price", c.value("price")},
                    {"second_category_name", c.value("second_category_name")},
                    {"current_students_number", c.value("students").toArray().size()}};
    // Takes the day with its space, 11 characters, and adds the start time: "2024-03-05 00:00:00"
    // and "09:30:00" become "2024-03-05 09:30:00". A class without sessions has no date key.
    if (!sessions.isEmpty())
        row.insert("date", sessions.first().toObject().value("date").toString().left(11)
                               + sessions.first().toObject().value("from").toString());
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value("id") == c.value("id")) {
            // A known class keeps its place in the list. The return below is needed, or the row
            // would be added a second time at the front.
            rows.replace(i, row);
            t.insert("active_classes", rows);
            store(s, t);
            return;
        }
    rows.prepend(row);
    t.insert("active_classes", rows);
    store(s, t);
}

Reply create(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    if (!isOwner(s, r))
        return said(r, false, "Only the class's teacher can do this", "هذا لمعلم الفصل فقط");
    QJsonObject all = classes(s);
    // Takes the first free number from 500 up: with 500 and 501 in use, the new class gets 502.
    qint64 id = 500;
    while (all.contains(QString::number(id)))
        ++id;
    // The id has to be set before readForm, which writes it into each session as active_class_id.
    QJsonObject c{{"id", id},
                  {"active", true},
                  {"second_category_name", QJsonObject{{"en", "Mathematics"}, {"ar", QString::fromUtf8("الرياضيات")}}},
                  {"current_students_number", 0},
                  {"students", QJsonArray()}};
    // On a refusal c is dropped, and neither the classes nor the lists have changed.
    if (const auto no = readForm(s, r, c))
        return *no;
    all.insert(QString::number(id), c);
    keep(s, all);
    listRow(s, c);
    return said(r, true, "The class was created", "تم إنشاء الفصل", shown(s, r, c));
}

Reply update(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    QJsonObject all = classes(s);
    const QString id = r.formFields().value(QStringLiteral("active_class_id"));
    if (!isOwner(s, r) || !all.contains(id))
        return said(r, false, "This class was not found", "لم يتم العثور على هذا الفصل");
    // Starts from the stored class, so what the form does not carry, such as the members and the
    // category name, survives the update.
    QJsonObject c = all.value(id).toObject();
    if (const auto no = readForm(s, r, c))
        return *no;
    all.insert(id, c);
    keep(s, all);
    listRow(s, c);
    return said(r, true, "The class was updated", "تم تحديث الفصل", shown(s, r, c));
}

Reply deleteSession(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const qint64 id = r.query.queryItemValue(QStringLiteral("session_id")).toLongLong();
    // Refused before any lookup, which gives the client a dependable failure to show.
    if (id == kUndeletableSession)
        return said(r, false, "This session cannot be deleted", "لا يمكن حذف هذه الحصة");
    QJsonObject all = classes(s);
    // The owner test is part of the loop condition: for anyone else the loop does not start, and
    // the answer is that the session was not found.
    for (auto it = all.begin(); isOwner(s, r) && it != all.end(); ++it) {
        QJsonObject c = it.value().toObject();
        QJsonArray sessions = c.value("sessions").toArray();
        for (qsizetype i = 0; i < sessions.size(); ++i)
            if (sessions.at(i).toObject().value("id").toInteger() == id) {
                // Each level is a copy, so the change climbs back step by step: the sessions into
                // the class, the class into all, all into the state. Returning at once also means
                // the shortened array is not walked further.
                sessions.removeAt(i);
                c.insert("sessions", sessions);
                it.value() = c;
                keep(s, all);
                return said(r, true, "The session was deleted", "تم حذف الحصة");
            }
    }
    return said(r, false, "This session was not found", "لم يتم العثور على هذه الحصة");
}

Endpoint get(const char *path, Handler h) { return Endpoint{QStringLiteral("GET"), QLatin1String(path), std::move(h)}; }
Endpoint post(const char *path, Handler h)
{
    return Endpoint{QStringLiteral("POST"), QLatin1String(path), std::move(h)};
}
} // namespace

// The session is deleted by a GET with session_id in the query, and {file} is the name qrPicture
// asks for with param.
DEVSERVER_ENDPOINTS(get("teacher/active_class", details), get("active_class_qr/{file}", qrPicture),
                    post("teacher/active_classes/create", create), post("teacher/active_classes/update", update),
                    get("teacher/active_classes/session/delete", deleteSession), )
} // namespace devserver
