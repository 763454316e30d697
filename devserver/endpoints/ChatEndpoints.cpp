#include "DevServer.h"
#include "Pictures.h"
#include "RunState.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>
#include <cmath>

// The lecture chat: one conversation per lecture and student for this run,
// seeded with the demo student's (101) conversation of lecture 901 with the demo
// teacher: 25 messages over four days ending today, in Arabic and English, read
// and unread, one pinned, an image, a video, a voice note, a PDF and a file name
// holding a Windows path. "user/messages" gives a page newest first with
// `total`, the partner's name and picture and the lecture; "user/send_message"
// takes texts (JSON) and files (multipart; a file named "refuse.*" is refused)
// and keeps the files, served back at "chat_files/<id>/<name>"; a student's
// message is answered by the teacher at the first poll 5 s later;
// "teacher/chats/pin_message" toggles a message's mark. "chat_files/demo/<name>"
// serves a small document of any name; the conversation of lecture 903 holds
// one file of every kind the client opens, saves or refuses; "chat_files/big/<name>"
// is a 64 MB document.
namespace devserver {
namespace {
const QString kKey = QStringLiteral("chat");
constexpr qint64 kTeacherId = 201;

QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

QJsonObject lecture(int id)
{
    QJsonObject title = name("Kinematics: motion in a line", "علم الحركة: الحركة في خط");
    if (id == 902)
        title = name("Projectile motion", "حركة المقذوفات");
    else if (id == 903)
        title = name("Reading list", "قائمة القراءة");
    return {{"id", id},
            {"course_id", 9},
            {"sub_course_id", 91},
            {"name", title},
            {"course_name", name("Physics 101", "فيزياء 101")},
            {"sub_course_name", name("Mechanics", "الميكانيكا")},
            {"created_at", "2026-09-01T08:00:00.000000Z"},
            {"updated_at", "2026-09-01T08:00:00.000000Z"},
            {"custom_fields", QJsonArray()}};
}

QString iso(const QDateTime &t) { return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")); }

// Files sent in this run, by message id (bytes stay out of the JSON state).
QHash<qint64, QPair<QString, QByteArray>> &files()
{
    static QHash<qint64, QPair<QString, QByteArray>> f;
    return f;
}

// One second of a falling tone, 16-bit mono PCM at 16 kHz.
QByteArray demoVoice()
{
    const int rate = 16000;
    const int count = rate * 2;
    QByteArray pcm(count * 2, '\0');
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double v = 0.3 * std::sin(2 * M_PI * (520 - 120 * t) * t) * std::min(1.0, (count - i) / 800.0);
        qToLittleEndian<qint16>(qint16(v * 32767), pcm.data() + 2 * i);
    }
    QByteArray out("RIFF");
    auto put32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    put32(quint32(36 + pcm.size()));
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(quint32(pcm.size()));
    return out + pcm;
}

struct Seed
{
    int daysAgo;
    int minute; // of that day, UTC
    bool fromStudent;
    QString text;
    QString type;
    QString fileName;
    bool read;
    bool pinned;
};

// QJsonObject has no reference to a nested value: the state is copied out and back.
QJsonObject chats(DevServer &s) { return s.state().value(kKey).toObject(); }
void store(DevServer &s, const QJsonObject &all) { s.state().insert(kKey, all); }

QString address(DevServer &s, const Request &r, qint64 id, const QString &file)
{
    return s.restRoot(r)
           + QStringLiteral("chat_files/%1/%2").arg(id).arg(QString::fromUtf8(QUrl::toPercentEncoding(file)));
}

// The demo conversation, made at the first look of the run.
QJsonArray seeded(DevServer &s, const Request &r)
{
    const QList<Seed> seeds{
        {3, 8 * 60 + 5, true, "السلام عليكم أستاذ، عندي سؤال عن الدرس الأول", {}, {}, true, false},
        {3, 8 * 60 + 20, false, "وعليكم السلام، تفضلي", {}, {}, true, false},
        {3, 8 * 60 + 22, true, "What is the difference between speed and velocity?", {}, {}, true, false},
        {3, 8 * 60 + 40, false, "Velocity has a direction; speed is only its size.", {}, {}, true, true},
        {3, 8 * 60 + 41, false, "راجعي المثال في الصفحة 12", {}, {}, true, false},
        {3, 9 * 60, true, "شكرا جزيلا", {}, {}, true, false},
        {3, 9 * 60 + 2, true, {}, "image", "board.png", true, false},
        {3, 9 * 60 + 30, false, "الصورة واضحة، الحل صحيح", {}, {}, true, false},
        {2, 23 * 60 + 50, true, "Is the quiz open tomorrow?", {}, {}, true, false},
        {1, 10, false, "Yes, from eight in the morning.", {}, {}, true, false},
        {1, 9 * 60 + 15, false, {}, "video", "worked-example.mp4", true, false},
        {1, 9 * 60 + 16, false, "شاهدي هذا الشرح قبل الاختبار", {}, {}, true, false},
        {1, 11 * 60, true, "حاضر", {}, {}, true, false},
        {1, 11 * 60 + 5, true, {}, "doc", "C:\\Users\\Sara\\Documents\\homework.pdf", true, false},
        {1, 12 * 60, false, {}, "doc", "lecture-summary.pdf", true, false},
        {1, 12 * 60 + 1, false, "This is the summary of the chapter.", {}, {}, true, false},
        {1, 15 * 60, true, {}, "voice", "1734425000000.wav", true, false},
        {1, 15 * 60 + 30, false, {}, "voice", "answer.wav", true, false},
        {0, 7 * 60, true, "صباح الخير أستاذ", {}, {}, true, false},
        {0, 7 * 60 + 1, true, "Can we go over question 3 again?", {}, {}, true, false},
        {0, 7 * 60 + 10, false, "Of course. Which part is unclear?", {}, {}, true, false},
        {0, 7 * 60 + 12, true, "الجزء الخاص بالتسارع", {}, {}, true, false},
        {0, 7 * 60 + 15, false, "التسارع هو تغير السرعة في وحدة الزمن", {}, {}, true, false},
        {0, 7 * 60 + 20, true, "فهمت الآن، شكرا", {}, {}, false, false},
        {0, 7 * 60 + 21, true, "See you in class.", {}, {}, false, false},
    };
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonArray out;
    qint64 id = 50001;
    for (const Seed &m : seeds) {
        QDateTime at(today.addDays(-m.daysAgo), QTime(0, 0), Qt::UTC);
        at = at.addSecs(qint64(m.minute) * 60);
        // Today's messages are all in the past, whatever the time of the run.
        if (m.daysAgo == 0 && at > now)
            at = now.addSecs(-qint64(seeds.size() - out.size()) * 60);
        QJsonObject o{{"id", id},
                      {"from_student", m.fromStudent},
                      {"message", m.text},
                      {"type", m.type},
                      {"file_name", m.fileName},
                      {"created_at", iso(at)},
                      {"read_at", m.read ? QJsonValue(iso(at.addSecs(300))) : QJsonValue()},
                      {"pinned", m.pinned ? 1 : 0}};
        if (m.type == QLatin1String("image"))
            o.insert("file", pictureUrl(r, QStringLiteral("course"), 9011));
        else if (m.type == QLatin1String("video"))
            o.insert("file", s.restRoot(r) + QStringLiteral("host/video/9011"));
        else if (m.type == QLatin1String("doc"))
            o.insert("file", s.restRoot(r) + QStringLiteral("files/note.pdf"));
        else if (m.type == QLatin1String("voice")) {
            files().insert(id, {QStringLiteral("voice.wav"), demoVoice()});
            o.insert("file", address(s, r, id, QStringLiteral("voice.wav")));
        }
        if (m.type.isEmpty())
            o.insert("file", QJsonValue());
        out.append(o);
        ++id;
    }
    return out;
}

// The demo student's conversation of lecture 903: one file of every kind the
// client must open, save or refuse, from the teacher, today.
QJsonArray filesSeeded(DevServer &s, const Request &r)
{
    struct File
    {
        QString type;
        QString name;
        QString address;
    };
    const QString root = s.restRoot(r);
    const QList<File> list{
        {"image", "board.png", pictureUrl(r, QStringLiteral("course"), 9012)},
        {"video", "worked-example.mp4", root + "host/video/9011"},
        {"voice", "answer.wav", {}},
        {"doc", "lecture-summary.pdf", root + "chat_files/demo/lecture-summary.pdf"},
        {"doc", "../../evil.sh", root + "chat_files/demo/..%5C..%5Cevil.sh"},
        {"doc", "report.exe", root + "chat_files/demo/report.exe"},
        {"doc", "missing.pdf", root + "chat_files/404/missing.pdf"},
        {"doc", "hosts", "file:///etc/hosts"},
        {"doc", "notes.pdf", "ftp://127.0.0.1/notes.pdf"},
    };
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-qint64(list.size()) * 60);
    QJsonArray out;
    qint64 id = 51001;
    for (const File &f : list) {
        QString address = f.address;
        if (f.type == QLatin1String("voice")) {
            files().insert(id, {QStringLiteral("voice.wav"), demoVoice()});
            address = QStringLiteral("%1chat_files/%2/voice.wav").arg(root).arg(id);
        }
        out.append(QJsonObject{{"id", id},
                               {"from_student", false},
                               {"message", QString()},
                               {"type", f.type},
                               {"file_name", f.name},
                               {"file", address},
                               {"created_at", iso(start.addSecs((id - 51001) * 60))},
                               {"read_at", iso(start.addSecs((id - 51001) * 60 + 30))},
                               {"pinned", 0}});
        ++id;
    }
    return out;
}

QString conversationKey(int lectureId, qint64 studentId)
{
    return QStringLiteral("%1:%2").arg(lectureId).arg(studentId);
}

QJsonArray conversation(DevServer &s, const Request &r, const QString &key)
{
    QJsonObject all = chats(s);
    if (!all.contains(QStringLiteral("seeded"))) {
        all.insert(QStringLiteral("seeded"), true);
        all.insert(conversationKey(901, 101), seeded(s, r));
        all.insert(conversationKey(903, 101), filesSeeded(s, r));
        all.insert(QStringLiteral("next_id"), 60001);
        store(s, all);
    }
    return all.value(key).toArray();
}

void storeConversation(DevServer &s, const QString &key, const QJsonArray &messages)
{
    QJsonObject all = chats(s);
    all.insert(key, messages);
    store(s, all);
}

qint64 nextId(DevServer &s)
{
    QJsonObject all = chats(s);
    const qint64 id = all.value(QStringLiteral("next_id")).toInteger(60001);
    all.insert(QStringLiteral("next_id"), id + 1);
    store(s, all);
    return id;
}

// Who asks and about whom: the student of the conversation, and whether the asker is its teacher.
struct Viewer
{
    qint64 studentId = 0;
    bool teacher = false;
    bool ok = false;
};
Viewer viewer(DevServer &s, const Request &r, const QString &studentField)
{
    const QJsonObject u = run::user(s, r);
    Viewer v;
    if (u.isEmpty())
        return v;
    v.teacher = u.value(QStringLiteral("role_id")).toInt() == 2;
    v.studentId = v.teacher ? studentField.toLongLong() : u.value(QStringLiteral("id")).toInteger();
    v.ok = v.studentId > 0;
    return v;
}

// The teacher's answers that are due by now join the conversation.
QJsonArray withDueAnswers(DevServer &s, const QString &key, QJsonArray messages)
{
    QJsonObject all = chats(s);
    QJsonArray due = all.value(QStringLiteral("answers")).toArray();
    QJsonArray later;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool changed = false;
    for (const QJsonValue &v : due) {
        QJsonObject a = v.toObject();
        if (a.value(QStringLiteral("key")).toString() != key || a.value(QStringLiteral("due")).toInteger() > now) {
            later.append(a);
            continue;
        }
        a.remove(QStringLiteral("key"));
        a.remove(QStringLiteral("due"));
        a.insert(QStringLiteral("id"), nextId(s));
        a.insert(QStringLiteral("created_at"), iso(QDateTime::currentDateTimeUtc()));
        messages.append(a);
        changed = true;
    }
    if (changed) {
        all = chats(s);
        all.insert(QStringLiteral("answers"), later);
        all.insert(key, messages);
        store(s, all);
    }
    return messages;
}

QJsonObject shown(const QJsonObject &m, bool teacher)
{
    QJsonObject o = m;
    const bool fromStudent = o.take(QStringLiteral("from_student")).toBool();
    o.insert(QStringLiteral("my_message"), fromStudent != teacher ? 1 : 0);
    o.insert(QStringLiteral("image"), QJsonValue());
    o.insert(QStringLiteral("vimeo_uri"), QJsonValue());
    return o;
}

QJsonObject partner(DevServer &s, const Request &r, bool teacher, qint64 studentId)
{
    if (!teacher)
        return {{"name", "Omar Saleh"}, {"image", pictureUrl(r, QStringLiteral("teacher"), kTeacherId)}};
    for (const QJsonValue &v : s.data(QStringLiteral("accounts.json")).toObject().value("users").toArray()) {
        const QJsonObject u = v.toObject();
        if (u.value("id").toInteger() == studentId)
            return {{"name", u.value("first_name").toString() + " " + u.value("last_name").toString()},
                    {"image", pictureUrl(r, QStringLiteral("user"), studentId)}};
    }
    return {{"name", QStringLiteral("Student %1").arg(studentId)}, {"image", QJsonValue()}};
}

Reply messages(DevServer &s, const Request &r)
{
    const Viewer v = viewer(s, r, r.query.queryItemValue(QStringLiteral("student_id")));
    if (!v.ok)
        return fail(QStringLiteral("Unauthenticated."), 401);
    const int lectureId = r.query.queryItemValue(QStringLiteral("lecture_id")).toInt();
    const int limit = std::max(1, r.query.queryItemValue(QStringLiteral("limit")).toInt());
    const int offset = std::max(0, r.query.queryItemValue(QStringLiteral("offset")).toInt());
    const QString key = conversationKey(lectureId, v.studentId);
    QJsonArray all = withDueAnswers(s, key, conversation(s, r, key));

    // What the other side wrote is read now.
    bool marked = false;
    for (qsizetype i = 0; i < all.size(); ++i) {
        QJsonObject m = all.at(i).toObject();
        if (m.value("from_student").toBool() == v.teacher && m.value("read_at").isNull()) {
            m.insert("read_at", iso(QDateTime::currentDateTimeUtc()));
            all[i] = m;
            marked = true;
        }
    }
    if (marked)
        storeConversation(s, key, all);

    QJsonArray page;
    const qsizetype from = qsizetype(offset) * limit;
    for (qsizetype i = all.size() - 1 - from; i >= 0 && page.size() < limit; --i)
        page.append(shown(all.at(i).toObject(), v.teacher));
    QJsonObject data = partner(s, r, v.teacher, v.studentId);
    data.insert("messages", page);
    data.insert("total", all.size());
    data.insert("lecture", lecture(lectureId));
    return ok(data);
}

// The bytes of the multipart file part "file".
QByteArray filePart(const Request &r)
{
    const QByteArray type = r.header("Content-Type");
    const int b = type.indexOf("boundary=");
    if (b < 0)
        return {};
    QByteArray boundary = "--" + type.mid(b + 9).trimmed();
    if (boundary.startsWith("--\"") && boundary.endsWith('"'))
        boundary = "--" + boundary.mid(3, boundary.size() - 4);
    qsizetype pos = r.body.indexOf(boundary);
    while (pos >= 0) {
        const qsizetype from = pos + boundary.size();
        const qsizetype next = r.body.indexOf(boundary, from);
        if (next < 0)
            break;
        const QByteArrayView part(r.body.constData() + from, next - from);
        pos = next;
        const qsizetype headerEnd = part.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            continue;
        const QByteArray head = part.first(headerEnd).toByteArray();
        if (!head.contains("name=\"file\""))
            continue;
        QByteArrayView value = part.sliced(headerEnd + 4);
        if (value.endsWith("\r\n"))
            value.chop(2);
        return value.toByteArray();
    }
    return {};
}

Reply send(DevServer &s, const Request &r)
{
    const bool multipart = r.header("Content-Type").startsWith("multipart/form-data");
    QHash<QString, QString> fields;
    if (multipart) {
        fields = r.formFields();
    } else {
        const QJsonObject body = r.jsonBody();
        for (auto it = body.begin(); it != body.end(); ++it)
            fields.insert(it.key(),
                          it.value().isString() ? it.value().toString() : QString::number(it.value().toInteger()));
    }
    // The REST client's own tests send uploads of no conversation: their fields come back.
    if (multipart && !fields.contains(QStringLiteral("lecture_id"))) {
        if (!fields.contains(QStringLiteral("file")))
            return fail(QStringLiteral("no file"), 422);
        QJsonObject echoed;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            echoed.insert(it.key(), it.value());
        return ok(echoed, QStringLiteral("sent"));
    }
    const Viewer v = viewer(s, r, fields.value(QStringLiteral("student_id")));
    if (!v.ok)
        return fail(QStringLiteral("Unauthenticated."), 401);
    const int lectureId = fields.value(QStringLiteral("lecture_id")).toInt();
    if (lectureId <= 0)
        return fail(QStringLiteral("The lecture is missing."));
    const QString key = conversationKey(lectureId, v.studentId);
    QJsonArray all = conversation(s, r, key);

    const qint64 id = nextId(s);
    QJsonObject m{{"id", id},
                  {"from_student", !v.teacher},
                  {"created_at", iso(QDateTime::currentDateTimeUtc())},
                  {"read_at", QJsonValue()},
                  {"pinned", 0}};
    if (multipart) {
        const QString fileName = fields.value(QStringLiteral("filename"));
        if (fileName.startsWith(QLatin1String("refuse.")))
            return fail(QStringLiteral("This file cannot be sent."));
        const QString safe = fileName.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
        const QByteArray bytes = filePart(r);
        // Large files are taken but not kept.
        files().insert(id, {safe, bytes.size() <= 16 * 1024 * 1024 ? bytes : QByteArray()});
        m.insert("message", QString());
        m.insert("type", fields.value(QStringLiteral("type")));
        m.insert("file_name", safe);
        m.insert("file", address(s, r, id, safe));
    } else {
        m.insert("message", fields.value(QStringLiteral("message")));
        m.insert("type", QString());
        m.insert("file_name", QString());
        m.insert("file", QJsonValue());
    }
    all.append(m);
    storeConversation(s, key, all);

    if (!v.teacher) {
        QJsonObject answers = chats(s);
        QJsonArray due = answers.value(QStringLiteral("answers")).toArray();
        const bool arabic = r.locale() == QLatin1String("ar");
        due.append(QJsonObject{{"key", key},
                               {"due", QDateTime::currentMSecsSinceEpoch() + 5000},
                               {"from_student", false},
                               {"message", arabic ? QStringLiteral("وصلت رسالتك، سأرد عليك قريبا")
                                                  : QStringLiteral("Got it, I will answer shortly.")},
                               {"type", QString()},
                               {"file_name", QString()},
                               {"file", QJsonValue()},
                               {"read_at", QJsonValue()},
                               {"pinned", 0}});
        answers.insert(QStringLiteral("answers"), due);
        store(s, answers);
    }
    return ok(shown(m, v.teacher));
}

Reply pin(DevServer &s, const Request &r)
{
    const qint64 id = r.jsonBody().value(QStringLiteral("message_id")).toInteger();
    QJsonObject all = chats(s);
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (!it.value().isArray())
            continue;
        QJsonArray list = it.value().toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject m = list.at(i).toObject();
            if (m.value("id").toInteger() != id)
                continue;
            m.insert("pinned", m.value("pinned").toInt() == 1 ? 0 : 1);
            list[i] = m;
            storeConversation(s, it.key(), list);
            return ok(QJsonObject{{"id", id}, {"pinned", m.value("pinned")}});
        }
    }
    return fail(QStringLiteral("No such message."));
}

QByteArray contentType(const QString &name)
{
    const QString n = name.toLower();
    if (n.endsWith(".wav"))
        return "audio/wav";
    if (n.endsWith(".pdf"))
        return "application/pdf";
    if (n.endsWith(".png"))
        return "image/png";
    if (n.endsWith(".jpg") || n.endsWith(".jpeg"))
        return "image/jpeg";
    if (n.endsWith(".mp4"))
        return "video/mp4";
    return "application/octet-stream";
}

Reply chatFile(DevServer &, const Request &r)
{
    // A 64 MB document of any name, for the download benchmark.
    if (r.param("id") == QLatin1String("big"))
        return Reply{200, QByteArray(64 * 1024 * 1024, 'x'), contentType(r.param("name"))};
    // Documents of any name, for the download's names and kinds.
    if (r.param("id") == QLatin1String("demo")) {
        const QString n = r.param("name");
        const QByteArray body =
            n.endsWith(QLatin1String(".pdf")) ? QByteArray("%PDF-1.4\n%%EOF\n") : QByteArray("demo file\n");
        return Reply{200, body, contentType(n)};
    }
    const auto it = files().constFind(r.param("id").toLongLong());
    if (it == files().cend())
        return Reply{404, "not found", "text/plain"};
    return Reply{200, it->second, contentType(it->first)};
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("user/messages"), messages},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("user/send_message"), send},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/chats/pin_message"), pin},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("chat_files/{id}/{name}"), chatFile}, )
}
