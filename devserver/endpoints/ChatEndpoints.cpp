/*
 * Serves the lecture chat out of one JSON object in the server's state: an array of messages per
 * "lecture:student" key, beside a seeding flag, the next message id and a queue of teacher answers
 * not yet due. conversation() fills that object on demand, withDueAnswers() moves ripe answers in,
 * and both the message page and the inbox rows are worked out from the result. The state is stored
 * back whole, so a copy taken before another helper has stored must be read again, or that
 * helper's change is lost. File bytes sit in a table apart, by message id.
 */
#include "DevServer.h"
#include "Pictures.h"
#include "RunState.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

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
// The demo teacher's (201) inbox: three courses ("teacher/chats/courses"), their
// lectures with counts and latest students ("teacher/chats/lectures_by_course_id"),
// and a lecture's conversations, one row per student, newest first
// ("teacher/chats"): 23 students in lecture 901, the demo student among them.
// A row is its conversation's last message, so a new message gives it a new id
// and moves it up. The students' conversations are made at their first look.
namespace devserver {
namespace {
const QString kKey = QStringLiteral("chat");
// Decides two things: whose picture a student sees as the partner, and which account
// isDemoTeacher() lets into the filled inbox.
constexpr qint64 kTeacherId = 201;

QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// Builds the lecture object that goes with a page of messages. The titles and course names are
// written a second time in inboxCourses(), so a change here has to be made there as well. An id
// that no branch knows keeps the values set first, those of the kinematics lecture.
QJsonObject lecture(int id)
{
    QJsonObject title = name("Kinematics: motion in a line", "علم الحركة: الحركة في خط");
    int course = 9;
    int subCourse = 91;
    QJsonObject courseName = name("Physics 101", "فيزياء 101");
    QJsonObject subCourseName = name("Mechanics", "الميكانيكا");
    if (id == 902)
        title = name("Projectile motion", "حركة المقذوفات");
    else if (id == 903)
        title = name("Reading list", "قائمة القراءة");
    else if (id == 904)
        title = name("Forces and Newton's laws", "القوى وقوانين نيوتن");
    // The first three lecture ids above share the physics course and change only the title; these
    // replace the course and the sub-course as well.
    if (id == 1201 || id == 1202) {
        title =
            id == 1201 ? name("Atoms and elements", "الذرات والعناصر") : name("Chemical bonds", "الروابط الكيميائية");
        course = 12;
        subCourse = 121;
        courseName = name("Chemistry (Grade 11)", "الكيمياء (الصف 11)");
        subCourseName = name("Matter", "المادة");
    } else if (id == 1401) {
        title = name("Algebra", "الجبر");
        course = 14;
        subCourse = 141;
        courseName = name("Mathematics", "الرياضيات");
        subCourseName = name("Numbers", "الأعداد");
    }
    return {{"id", id},
            {"course_id", course},
            {"sub_course_id", subCourse},
            {"name", title},
            {"course_name", courseName},
            {"sub_course_name", subCourseName},
            {"created_at", "2026-09-01T08:00:00.000000Z"},
            {"updated_at", "2026-09-01T08:00:00.000000Z"},
            {"custom_fields", QJsonArray()}};
}

// Times go out in UTC at a fixed width with milliseconds, so comparing two of these strings as
// text also compares the moments. lectureRows() sorts on that and would break with a format of
// varying length.
QString iso(const QDateTime &t) { return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")); }

// Files sent in this run, by message id (bytes stay out of the JSON state).
QHash<qint64, QPair<QString, QByteArray>> &files()
{
    // Made at the first call and kept until the process ends. Seeding, made conversations and
    // uploads fill it, and chatFile() reads it by message id alone.
    static QHash<qint64, QPair<QString, QByteArray>> f;
    return f;
}

// One second of a falling tone, 16-bit mono PCM at 16 kHz.
QByteArray demoVoice()
{
    const int rate = 16000;
    // 16000 samples a second times 2 gives 32000 samples, and at two bytes each the sound takes
    // 64000 bytes.
    const int count = rate * 2;
    QByteArray pcm(count * 2, '\0');
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        // The phase is 520t - 120t², so the pitch at time t is 520 - 240t: 520 Hz at the start and
        // 40 Hz at the end. The last factor fades the final 800 samples (50 ms) down to nearly
        // zero, which avoids a click when the sound stops.
        const double v = 0.3 * std::sin(2 * M_PI * (520 - 120 * t) * t) * std::min(1.0, (count - i) / 800.0);
        qToLittleEndian<qint16>(qint16(v * 32767), pcm.data() + 2 * i);
    }
    QByteArray out("RIFF");
    // WAV header numbers are little-endian, so they are converted explicitly and do not depend on
    // the byte order of the machine.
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
    // The RIFF size counts what follows this field: 36 bytes of remaining header plus the samples,
    // here 36 + 64000 = 64036.
    put32(quint32(36 + pcm.size()));
    out += "WAVEfmt ";
    // The format block is 16 bytes long: PCM, one channel, the sample rate, 32000 bytes a second,
    // 2 bytes a sample frame and 16 bits a sample. A change of rate or sample width must be
    // carried through all of these, or players will run at the wrong speed.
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

// One line of the demo conversation, with its time given relative to the day of the run so that
// the sample does not age.
struct Seed
{
    int daysAgo;
    int minute; // of that day, UTC
    bool fromStudent;
    QString text;
    // Empty for a plain text; otherwise it decides in seeded() which address the message's file
    // gets.
    QString type;
    // Only the name shown with the message. The address comes from the type, so this may hold a
    // full Windows path without affecting what is downloaded.
    QString fileName;
    // A read message gets a read_at five minutes after it was sent; an unread one gets null, which
    // is what the unread counts look for.
    bool read;
    bool pinned;
};

// QJsonObject has no reference to a nested value: the state is copied out and back.
QJsonObject chats(DevServer &s) { return s.state().value(kKey).toObject(); }
// Replaces the whole chat object, so the argument has to come from a chats() call made after the
// last store by another helper.
void store(DevServer &s, const QJsonObject &all) { s.state().insert(kKey, all); }

QString address(DevServer &s, const Request &r, qint64 id, const QString &file)
{
    // The encoded name must be filled in last: it can hold sequences such as "%20", which a
    // further arg() would take for a place marker. Encoding also turns slashes into "%2F", so the
    // name stays a single path segment.
    return s.restRoot(r)
           + QStringLiteral("chat_files/%1/%2").arg(id).arg(QString::fromUtf8(QUrl::toPercentEncoding(file)));
}

// The demo conversation, made at the first look of the run.
QJsonArray seeded(DevServer &s, const Request &r)
{
    // Kept oldest first. Ids are given in list order from 50001 to 50025, messages() pages from
    // the end, and the inbox takes the last element as the newest message.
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
        // The planned minute is used unless it still lies ahead. In a run before 07:00 UTC all
        // seven of today's messages do, and they are placed 7, 6 and so on down to 1 minute before
        // now, which keeps their order.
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
            // The bytes are stored under the message's id, the same one the address carries. The
            // stored name is voice.wav whatever file_name the message shows, and it is what makes
            // the download an audio/wav one.
            files().insert(id, {QStringLiteral("voice.wav"), demoVoice()});
            o.insert("file", address(s, r, id, QStringLiteral("voice.wav")));
        }
        // A text still carries the file key, as null, so messages of both sorts have the same
        // shape.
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
    // The address is given separately from the name, because several entries need one that does
    // not follow from the name, such as a missing file or a scheme other than HTTP. It is left
    // empty for the voice note, whose address needs the message id.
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
    // Starts as many minutes back as there are files: with nine entries the first is nine minutes
    // old and the last one minute old, so none lies in the future.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-qint64(list.size()) * 60);
    QJsonArray out;
    // A separate range from the 50001 of the other seeded conversation. pin() and the file table
    // look a message up by id alone, without its lecture.
    qint64 id = 51001;
    for (const File &f : list) {
        QString address = f.address;
        // The only entry whose bytes are kept in the file table; the others point at addresses
        // served elsewhere, or at ones that cannot be fetched from here.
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

// The students of the demo teacher's lectures, beside the accounts of accounts.json.
struct Pupil
{
    qint64 id;
    QString first;
    QString last;
};
const QList<Pupil> &pupils()
{
    // Built once and never changed, which is why pupil() can hand out pointers into it. The order
    // matters: lectureStudents() follows it for lecture 901, and a student's place there sets how
    // old the conversation is.
    static const QList<Pupil> list{
        {101, "Sara", "Hamad"},       {102, "Huda", "Fahad"},     {1101, "أحمد", "الكندري"},  {1102, "Mariam", "Ali"},
        {1103, "فاطمة", "العنزي"},    {1104, "Yousef", "Nasser"}, {1105, "نورة", "المطيري"},  {1106, "Khaled", "Saad"},
        {1107, "عبدالله", "الرشيدي"}, {1108, "Lulwa", "Hassan"},  {1109, "دانة", "الشمري"},   {1110, "Fahad", "Bader"},
        {1111, "ريم", "العجمي"},      {1112, "Omar", "Jassim"},   {1113, "شهد", "الهاجري"},   {1114, "Ali", "Mansour"},
        {1115, "سلمان", "الفضلي"},    {1116, "Hessa", "Adel"},    {1117, "جاسم", "البلوشي"},  {1118, "Noor", "Kamal"},
        {1119, "بدر", "الصباح"},      {1120, "Aisha", "Salem"},   {1121, "مشاري", "الدوسري"},
    };
    return list;
}
// Returns null for an id that is not in the list; callers then fall back to a name made from the
// number or to the accounts.
const Pupil *pupil(qint64 id)
{
    for (const Pupil &p : pupils())
        if (p.id == id)
            return &p;
    return nullptr;
}

// Who wrote in which lecture: every student in 901, a few in the others.
QList<qint64> lectureStudents(int lectureId)
{
    QList<qint64> out;
    const auto some = [&out](std::initializer_list<qint64> ids) { out = ids; };
    // This list decides who gets a made conversation and an inbox row. A lecture without a case
    // here, such as 904 or 1202, shows an empty inbox, and conversation() makes nothing for it.
    switch (lectureId) {
    case 901:
        for (const Pupil &p : pupils())
            out.append(p.id);
        break;
    case 902: some({1103, 1104, 1105, 1106, 1107}); break;
    case 1201: some({1108, 1109, 1110}); break;
    case 1401: some({1111, 1112}); break;
    default: break;
    }
    return out;
}

// A short conversation of a student who is not the demo student: its last
// message is the student's, of a kind by the student's number, some unread
// in lectures 901, 902 and 1201.
QJsonArray madeConversation(DevServer &s, const Request &r, int lectureId, qint64 studentId, int order)
{
    const QString root = s.restRoot(r);
    // Each place in the lecture's list is 47 minutes older than the one before: order 0 ends 47
    // minutes ago, order 4 ends 235 minutes ago. The inbox, sorted by time, therefore starts out
    // in list order.
    const QDateTime last = QDateTime::currentDateTimeUtc().addSecs(-qint64(order + 1) * 47 * 60);
    // The remainder gives 0 to 3 unread messages: student 1103 leaves 3, student 1104 leaves 0. In
    // other lectures everything has been read.
    const int unread = lectureId == 901 || lectureId == 902 || lectureId == 1201 ? int(studentId % 4) : 0;
    const QStringList texts{"متى موعد الاختبار القادم؟", "Could you explain the second example again?",
                            "شكرا أستاذ، وصلت الفكرة", "I sent my homework, please check it."};
    QJsonArray out;
    // Ids are computed, not taken from nextId(), and each step of the remainder leaves room for
    // four, since a conversation has one teacher message and at most three from the student.
    // Student 1103 in lecture 902 starts at 70000 + 90200 + 12 = 160212.
    QJsonObject first{{"id", qint64(70000) + lectureId * 100 + (studentId % 100) * 4},
                      {"from_student", false},
                      {"message", QStringLiteral("أهلا، تفضل بسؤالك")},
                      {"type", QString()},
                      {"file_name", QString()},
                      {"file", QJsonValue()},
                      {"created_at", iso(last.addSecs(-3600))},
                      {"read_at", iso(last.addSecs(-3500))},
                      {"pinned", 0}};
    out.append(first);
    // A student with nothing unread still writes one message, so that the conversation ends with
    // the student in either case.
    const int count = std::max(1, unread);
    for (int i = 0; i < count; ++i) {
        const qint64 id = first.value("id").toInteger() + 1 + i;
        const bool isLast = i == count - 1;
        // The messages lie one minute apart and the last falls exactly on the time worked out
        // above. When unread is above zero count equals it, so every one has a null read_at; when
        // it is zero the single message gets a read time.
        QJsonObject m{{"id", id},
                      {"from_student", true},
                      {"message", QString()},
                      {"type", QString()},
                      {"file_name", QString()},
                      {"file", QJsonValue()},
                      {"created_at", iso(last.addSecs(-qint64(count - 1 - i) * 60))},
                      {"read_at", i >= count - unread ? QJsonValue() : QJsonValue(iso(last.addSecs(60)))},
                      {"pinned", 0}};
        // Only the last message varies in kind, because it is the one the inbox row shows. Student
        // 1105 leaves 1 and sends a voice note, 1106 leaves 2 and sends a document, 1107 leaves 3
        // and sends an image; the remainders 0, 4 and 5 stay texts.
        const int kind = isLast ? int(studentId % 6) : 0;
        if (kind == 1) {
            files().insert(id, {QStringLiteral("voice.wav"), demoVoice()});
            m.insert("type", "voice");
            m.insert("file_name", "voice.wav");
            m.insert("file", address(s, r, id, QStringLiteral("voice.wav")));
        } else if (kind == 2) {
            m.insert("type", "doc");
            m.insert("file_name", "homework.pdf");
            m.insert("file", root + QStringLiteral("files/note.pdf"));
        } else if (kind == 3) {
            m.insert("type", "image");
            m.insert("file_name", "board.png");
            m.insert("file", pictureUrl(r, QStringLiteral("course"), 9011));
        } else {
            m.insert("message", texts.at(int((studentId + i) % texts.size())));
        }
        out.append(m);
    }
    return out;
}

// conversation() splits this text at the colon to get both numbers back, so the two must change
// together. The colon also keeps these keys apart from "seeded", "next_id" and "answers" in the
// same object.
QString conversationKey(int lectureId, qint64 studentId)
{
    return QStringLiteral("%1:%2").arg(lectureId).arg(studentId);
}

QJsonArray conversation(DevServer &s, const Request &r, const QString &key)
{
    QJsonObject all = chats(s);
    // Any first look, at whichever conversation, creates both demo conversations and the id
    // counter. The flag goes in with them in one store, so this happens once for a given state.
    if (!all.contains(QStringLiteral("seeded"))) {
        all.insert(QStringLiteral("seeded"), true);
        all.insert(conversationKey(901, 101), seeded(s, r));
        all.insert(conversationKey(903, 101), filesSeeded(s, r));
        all.insert(QStringLiteral("next_id"), 60001);
        store(s, all);
    }
    if (!all.contains(key)) {
        // A student of the demo teacher's lectures: the conversation is made now.
        const int lectureId = key.section(QLatin1Char(':'), 0, 0).toInt();
        const qint64 studentId = key.section(QLatin1Char(':'), 1, 1).toLongLong();
        const int order = int(lectureStudents(lectureId).indexOf(studentId));
        // The lecture's list does not name this student, so the conversation is empty and nothing
        // is stored; the first message sent creates the entry.
        if (order < 0)
            return {};
        const QJsonArray made = madeConversation(s, r, lectureId, studentId, order);
        // Stored at once, so that later looks see the same times and keep the read marks and pins
        // instead of making the conversation anew.
        all.insert(key, made);
        store(s, all);
        return made;
    }
    return all.value(key).toArray();
}

void storeConversation(DevServer &s, const QString &key, const QJsonArray &messages)
{
    // Reads the state afresh and replaces just this conversation, so a counter or queue changed
    // since the caller fetched its messages is kept.
    QJsonObject all = chats(s);
    all.insert(key, messages);
    store(s, all);
}

qint64 nextId(DevServer &s)
{
    QJsonObject all = chats(s);
    // Falls back to the number the seeding would set, so ids start at 60001 even if this runs
    // first. The raised counter is stored at once, which makes older copies of the state stale.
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
// Turns the account of the request into a side of the conversation. A student is tied to the
// account's own id and the student field is ignored; a teacher has to name the student. No
// account, or a teacher's missing, zero or non-numeric student id, leaves ok false.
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
        // Answers for other conversations and those not yet due go back to the queue untouched.
        // There is no timer: an answer appears only when its own conversation is looked at after
        // the due time.
        if (a.value(QStringLiteral("key")).toString() != key || a.value(QStringLiteral("due")).toInteger() > now) {
            later.append(a);
            continue;
        }
        // The two queue fields go, and the id and time are set only now, so the answer takes its
        // place after messages sent while it was waiting.
        a.remove(QStringLiteral("key"));
        a.remove(QStringLiteral("due"));
        a.insert(QStringLiteral("id"), nextId(s));
        a.insert(QStringLiteral("created_at"), iso(QDateTime::currentDateTimeUtc()));
        messages.append(a);
        changed = true;
    }
    if (changed) {
        // Read again because nextId() has stored a raised counter since the copy above. Writing
        // that copy back would undo it and hand out the same ids twice. Queue and conversation
        // change in one store, so an answer is in exactly one of them.
        all = chats(s);
        all.insert(QStringLiteral("answers"), later);
        all.insert(key, messages);
        store(s, all);
    }
    return messages;
}

// Gives a stored message the form one side sees. The state records who wrote it in neutral terms;
// the copy sent out says whether the viewer did, so one stored message serves both sides.
QJsonObject shown(const QJsonObject &m, bool teacher)
{
    QJsonObject o = m;
    const bool fromStudent = o.take(QStringLiteral("from_student")).toBool();
    // The two flags differ when the viewer is the writer: a student's message seen by the student
    // is true against false, giving 1; seen by the teacher it is true against true, giving 0.
    o.insert(QStringLiteral("my_message"), fromStudent != teacher ? 1 : 0);
    o.insert(QStringLiteral("image"), QJsonValue());
    o.insert(QStringLiteral("vimeo_uri"), QJsonValue());
    return o;
}

QJsonObject partner(DevServer &s, const Request &r, bool teacher, qint64 studentId)
{
    if (!teacher)
        return {{"name", "Omar Saleh"}, {"image", pictureUrl(r, QStringLiteral("teacher"), kTeacherId)}};
    // Ids up to 1000 are real accounts even when the list has them too, so students 101 and 102
    // take their names from accounts.json below.
    if (const Pupil *p = pupil(studentId); p && studentId > 1000)
        return {{"name", p->first + " " + p->last}, {"image", pictureUrl(r, QStringLiteral("user"), studentId)}};
    for (const QJsonValue &v : s.data(QStringLiteral("accounts.json")).toObject().value("users").toArray()) {
        const QJsonObject u = v.toObject();
        if (u.value("id").toInteger() == studentId)
            return {{"name", u.value("first_name").toString() + " " + u.value("last_name").toString()},
                    {"image", pictureUrl(r, QStringLiteral("user"), studentId)}};
    }
    // An id found in neither place still gets a name, and a null picture, so a teacher can open a
    // conversation with it.
    return {{"name", QStringLiteral("Student %1").arg(studentId)}, {"image", QJsonValue()}};
}

Reply messages(DevServer &s, const Request &r)
{
    const Viewer v = viewer(s, r, r.query.queryItemValue(QStringLiteral("student_id")));
    if (!v.ok)
        return fail(QStringLiteral("Unauthenticated."), 401);
    const int lectureId = r.query.queryItemValue(QStringLiteral("lecture_id")).toInt();
    // A missing or bad limit parses as 0 and is raised to 1, so a page can always take a message;
    // a negative offset becomes the first page.
    const int limit = std::max(1, r.query.queryItemValue(QStringLiteral("limit")).toInt());
    const int offset = std::max(0, r.query.queryItemValue(QStringLiteral("offset")).toInt());
    const QString key = conversationKey(lectureId, v.studentId);
    // Due answers join before the read marks are set, so an answer that arrives in this poll is
    // counted in the total and marked read in the same reply.
    QJsonArray all = withDueAnswers(s, key, conversation(s, r, key));

    // What the other side wrote is read now.
    bool marked = false;
    // Goes through the whole conversation, not just the page asked for: fetching one page clears
    // all that was unread from the other side.
    for (qsizetype i = 0; i < all.size(); ++i) {
        QJsonObject m = all.at(i).toObject();
        // Equal flags mean the other side wrote it: a teacher marks the student's messages, a
        // student the teacher's. One that already has a read time keeps it.
        if (m.value("from_student").toBool() == v.teacher && m.value("read_at").isNull()) {
            m.insert("read_at", iso(QDateTime::currentDateTimeUtc()));
            all[i] = m;
            marked = true;
        }
    }
    if (marked)
        storeConversation(s, key, all);

    QJsonArray page;
    // The offset counts pages, not messages. With 25 messages, limit 10 and offset 1, the loop
    // starts at index 14 and goes down to 5; a page past the end starts below zero and comes back
    // empty.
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
    // The header may quote the boundary while the body never does. For --"abc" the size is 7, so
    // three characters from position 3 give abc, and the dashes are put back.
    if (boundary.startsWith("--\"") && boundary.endsWith('"'))
        boundary = "--" + boundary.mid(3, boundary.size() - 4);
    qsizetype pos = r.body.indexOf(boundary);
    while (pos >= 0) {
        const qsizetype from = pos + boundary.size();
        const qsizetype next = r.body.indexOf(boundary, from);
        // A part counts only when another boundary follows it, so the closing one ends the search
        // and a body that was cut short yields no file.
        if (next < 0)
            break;
        // A view into the request body, so that parts which are not wanted are not copied. Only
        // the matching content becomes a byte array of its own on return.
        const QByteArrayView part(r.body.constData() + from, next - from);
        // Moved on before the checks below, since each of them continues the loop and would
        // otherwise look at the same part for ever.
        pos = next;
        const qsizetype headerEnd = part.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            continue;
        const QByteArray head = part.first(headerEnd).toByteArray();
        if (!head.contains("name=\"file\""))
            continue;
        QByteArrayView value = part.sliced(headerEnd + 4);
        // The line break before the next boundary belongs to the boundary and not to the file.
        // Just one is cut, so a file that ends in a line break of its own keeps it.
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
        // Both body types end up as one table of texts, so the code below reads an id the same way
        // whether it came as a form field, a JSON string or a JSON number: 901 becomes "901".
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
    // The student field matters only for a teacher; a student writes in the conversation of the
    // own account whatever is sent here.
    const Viewer v = viewer(s, r, fields.value(QStringLiteral("student_id")));
    if (!v.ok)
        return fail(QStringLiteral("Unauthenticated."), 401);
    const int lectureId = fields.value(QStringLiteral("lecture_id")).toInt();
    if (lectureId <= 0)
        return fail(QStringLiteral("The lecture is missing."));
    const QString key = conversationKey(lectureId, v.studentId);
    // Fetched before the append even though the messages are not needed for the reply: a first
    // message must follow the made or seeded conversation, not take its place.
    QJsonArray all = conversation(s, r, key);

    const qint64 id = nextId(s);
    QJsonObject m{{"id", id},
                  {"from_student", !v.teacher},
                  {"created_at", iso(QDateTime::currentDateTimeUtc())},
                  {"read_at", QJsonValue()},
                  {"pinned", 0}};
    if (multipart) {
        const QString fileName = fields.value(QStringLiteral("filename"));
        // Returns before anything is put in the file table or the conversation, so a refused file
        // leaves no message behind. The id taken above is simply skipped.
        if (fileName.startsWith(QLatin1String("refuse.")))
            return fail(QStringLiteral("This file cannot be sent."));
        // Keeps what follows the last slash or backslash: "C:\docs\a.pdf" becomes "a.pdf". The
        // short name is used in the message, the address and the file table alike.
        const QString safe = fileName.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
        const QByteArray bytes = filePart(r);
        // Large files are taken but not kept.
        files().insert(id, {safe, bytes.size() <= 16 * 1024 * 1024 ? bytes : QByteArray()});
        // A file message keeps its text empty. Above 16 MiB (16777216 bytes) its address still
        // answers, but with an empty body.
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

    // Only a student's message gets an answer. The queue is read after storeConversation(), so
    // that the new message is in the copy written back.
    if (!v.teacher) {
        QJsonObject answers = chats(s);
        QJsonArray due = answers.value(QStringLiteral("answers")).toArray();
        const bool arabic = r.locale() == QLatin1String("ar");
        // Queued with its key and due time instead of being added now, so that the client sees the
        // answer arrive in a later poll. The language is fixed here, by the locale of the
        // message's request and not of the poll.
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
    // Message ids are searched over all stored conversations, as the request names no lecture. The
    // loop runs on a local copy, so storing inside it does not disturb it. A conversation not made
    // yet is not searched.
    for (auto it = all.begin(); it != all.end(); ++it) {
        // Passes over the flag and the id counter, which share this object with the conversations.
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

// ---------------------------------------------------------------- the teacher's inbox

// A visitor or a student is refused; another teacher has an empty inbox.
std::optional<Reply> refusal(DevServer &s, const Request &r)
{
    // Returns the reply to send, or nothing when the caller may go on. The inbox handlers call it
    // first: no account gives 401, an account whose role is not 2 gives 403.
    const QJsonObject u = run::user(s, r);
    if (u.isEmpty())
        return fail(QStringLiteral("Unauthenticated."), 401);
    if (u.value(QStringLiteral("role_id")).toInt() != 2)
        return fail(QStringLiteral("This is for teachers."), 403);
    return std::nullopt;
}
bool isDemoTeacher(DevServer &s, const Request &r)
{
    return run::user(s, r).value(QStringLiteral("id")).toInteger() == kTeacherId;
}

// One student's row: the conversation's last message, its count of unread messages of the student.
struct Row
{
    qint64 studentId = 0;
    QJsonObject last;
    int unread = 0;
};
QList<Row> lectureRows(DevServer &s, const Request &r, int lectureId)
{
    QList<Row> rows;
    for (const qint64 id : lectureStudents(lectureId)) {
        const QString key = conversationKey(lectureId, id);
        // Looking at the inbox has effects of its own: it makes conversations that do not exist
        // yet, 22 of them for lecture 901, and moves due answers in. It sets no read marks, so the
        // unread counts stay until a conversation is opened.
        const QJsonArray all = withDueAnswers(s, key, conversation(s, r, key));
        if (all.isEmpty())
            continue;
        Row row{id, all.last().toObject(), 0};
        for (const QJsonValue &v : all)
            if (v.toObject().value("from_student").toBool() && v.toObject().value("read_at").isNull())
                ++row.unread;
        rows.append(row);
    }
    // Newest first. The stable sort keeps rows with equal times in the order of lectureStudents(),
    // so pages do not shuffle between requests.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.last.value("created_at").toString() > b.last.value("created_at").toString();
    });
    return rows;
}

QString studentName(qint64 id)
{
    const Pupil *p = pupil(id);
    return p ? p->first + " " + p->last : QStringLiteral("Student %1").arg(id);
}

// A text is stored with an empty type but leaves the inbox as null. The message page does not use
// this and sends the empty string as it is.
QJsonValue kindOf(const QJsonObject &m)
{
    const QString type = m.value("type").toString();
    return type.isEmpty() ? QJsonValue() : QJsonValue(type);
}

// The lectures are pairs of id and title. Their students and messages are looked up by the id, so
// a new lecture also needs a case in lectureStudents() to show any rows.
struct InboxCourse
{
    int id;
    QJsonObject name;
    QList<QPair<int, QJsonObject>> lectures;
};
const QList<InboxCourse> &inboxCourses()
{
    static const QList<InboxCourse> list{
        {9,
         name("Physics 101", "فيزياء 101"),
         {{901, name("Kinematics: motion in a line", "علم الحركة: الحركة في خط")},
          {902, name("Projectile motion", "حركة المقذوفات")},
          {904, name("Forces and Newton's laws", "القوى وقوانين نيوتن")}}},
        {12,
         name("Chemistry (Grade 11)", "الكيمياء (الصف 11)"),
         {{1201, name("Atoms and elements", "الذرات والعناصر")}, {1202, name("Chemical bonds", "الروابط الكيميائية")}}},
        {14, name("Mathematics", "الرياضيات"), {{1401, name("Algebra", "الجبر")}}},
    };
    return list;
}

QJsonObject inboxLecture(DevServer &s, const Request &r, int lectureId, const QJsonObject &title)
{
    const QList<Row> rows = lectureRows(s, r, lectureId);
    int count = 0;
    QJsonArray chats;
    // Asks whether the demo student gets a place without help: with at most five rows everyone
    // does, otherwise the first four are checked. Fifth place needs no check, because the slot
    // held open goes to the same row. The size test also keeps begin() + 4 within the list.
    const bool demoListed = rows.size() <= 5 || std::any_of(rows.begin(), rows.begin() + 4, [](const Row &row) {
                                return row.studentId == 101;
                            });
    for (const Row &row : rows) {
        // Counted before any row is passed over, so the lecture's number covers all its students
        // and not just the five listed. For the same reason the loop continues after the fifth row
        // instead of stopping.
        count += row.unread;
        // The five latest; the demo student's always among them.
        const bool demoNext = !demoListed && chats.size() == 4;
        // With four rows listed and the demo student still to come, the others are skipped until
        // that row turns up. If it stands twelfth, the list holds rows one to four and then the
        // twelfth.
        if (chats.size() >= 5 || (demoNext && row.studentId != 101))
            continue;
        QJsonObject c{{"student_id", row.studentId},
                      {"student_name", studentName(row.studentId)},
                      {"student_image", pictureUrl(r, QStringLiteral("user"), row.studentId)},
                      {"message", row.last.value("message")},
                      {"type", kindOf(row.last)},
                      {"created_at", row.last.value("created_at")},
                      {"messages_count", row.unread}};
        // Rows as a server may send them: one without its time, one without its count.
        if (lectureId == 902 && chats.size() == 3)
            c.remove("created_at");
        // The size is that of the list before this row is added, so 3 above means the fourth row
        // and 4 here means the fifth. Lecture 902 has exactly five students, so both cases occur.
        if (lectureId == 902 && chats.size() == 4)
            c.remove("messages_count");
        chats.append(c);
    }
    QJsonObject o{{"id", lectureId}, {"name", title}, {"messages_count", count}};
    // A lecture nobody wrote in may come without its list.
    if (lectureId != 1202)
        o.insert("chats", chats);
    return o;
}

Reply chatCourses(DevServer &s, const Request &r)
{
    if (const auto refused = refusal(s, r))
        return *refused;
    if (!isDemoTeacher(s, r))
        return ok(QJsonArray());
    // The server marks the course with messages the teacher has not seen in the inbox yet.
    QJsonArray out;
    // The mark is fixed to course 12 and is not worked out from unread messages, so reading them
    // does not clear it.
    for (const InboxCourse &c : inboxCourses())
        out.append(QJsonObject{{"id", c.id}, {"name", c.name}, {"has_new_messages", c.id == 12 ? 1 : 0}});
    return ok(out);
}

Reply chatLectures(DevServer &s, const Request &r)
{
    if (const auto refused = refusal(s, r))
        return *refused;
    if (!isDemoTeacher(s, r))
        return ok(QJsonArray());
    const int courseId = r.query.queryItemValue(QStringLiteral("course_id")).toInt();
    QJsonArray out;
    // A course id that is missing or unknown matches nothing and gives an empty list, not an
    // error.
    for (const InboxCourse &c : inboxCourses())
        if (c.id == courseId)
            for (const auto &l : c.lectures)
                out.append(inboxLecture(s, r, l.first, l.second));
    return ok(out);
}

Reply lectureChats(DevServer &s, const Request &r)
{
    if (const auto refused = refusal(s, r))
        return *refused;
    const bool demo = isDemoTeacher(s, r);
    const int lectureId = r.query.queryItemValue(QStringLiteral("class_id")).toInt();
    const int limit = std::max(1, r.query.queryItemValue(QStringLiteral("limit")).toInt());
    const int offset = std::max(0, r.query.queryItemValue(QStringLiteral("offset")).toInt());
    // Another teacher gets no rows but still a complete reply with the lecture in it. Testing this
    // first also avoids making the demo conversations for that teacher.
    const QList<Row> rows = demo ? lectureRows(s, r, lectureId) : QList<Row>();
    QJsonArray page;
    // Pages count as in messages(), but forwards, since the rows are already newest first. With 23
    // rows, limit 10 and offset 2, the page holds rows 20 to 22.
    for (qsizetype i = qsizetype(offset) * limit; i < rows.size() && page.size() < limit; ++i) {
        const Row &row = rows.at(i);
        const Pupil *p = pupil(row.studentId);
        const QString at = row.last.value("created_at").toString();
        page.append(QJsonObject{{"id", row.last.value("id")},
                                {"student_id", row.studentId},
                                {"teacher_id", kTeacherId},
                                {"class_id", lectureId},
                                {"from_student", row.last.value("from_student").toBool() ? 1 : 0},
                                {"message", row.last.value("message")},
                                {"read_at", row.last.value("read_at")},
                                {"created_at", at},
                                {"updated_at", at},
                                {"student_first_name", p ? p->first : QStringLiteral("Student")},
                                {"student_last_name", p ? p->last : QString::number(row.studentId)},
                                {"student_image", pictureUrl(r, QStringLiteral("user"), row.studentId)},
                                {"message_count", row.unread},
                                {"type", kindOf(row.last)}});
    }
    return ok(QJsonObject{{"messages", page}, {"lecture", lecture(lectureId)}});
}

// Goes by the end of the name alone, in any letter case, and never looks at the bytes. A name with
// no known ending is sent as plain binary data.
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
        // The body follows the name: one ending in .pdf gets the bare first and last lines of a
        // PDF, any other name a short text, even when the type sent with it says image or sound.
        const QString n = r.param("name");
        const QByteArray body =
            n.endsWith(QLatin1String(".pdf")) ? QByteArray("%PDF-1.4\n%%EOF\n") : QByteArray("demo file\n");
        return Reply{200, body, contentType(n)};
    }
    // The words "big" and "demo" are dealt with above because they would parse as 0 here. The name
    // in the address plays no part in the lookup, and an id with no kept file, such as the 404
    // used by the seeded missing.pdf, ends in the 404 reply.
    const auto it = files().constFind(r.param("id").toLongLong());
    if (it == files().cend())
        return Reply{404, "not found", "text/plain"};
    return Reply{200, it->second, contentType(it->first)};
}
} // namespace

// In the last route {id} is not always a number: message ids and the words "big" and "demo" share
// that place, so chatFile() takes it as text first.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("user/messages"), messages},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("user/send_message"), send},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/chats/pin_message"), pin},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/chats/courses"), chatCourses},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/chats/lectures_by_course_id"),
                             chatLectures},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/chats"), lectureChats},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("chat_files/{id}/{name}"), chatFile}, )
}
