/*
 * Answers the requests of five demo lectures with records built in code, keeping no state.
 * lecture() takes the id from the end of the path, fills the lists for it in a switch and sends
 * them as one reply; video(), note() and other() build the entries and quizCard supplies the
 * quizzes. Relative note links and QR codes lead back to file(), which makes its PDFs on request,
 * and videos to the host's player page. comments() decides by the same lecture ids.
 */
#include "DevServer.h"
#include "Pictures.h"
#include "Quizzes.h"

// The lecture sections' demo lectures (exact paths beside the generated ones):
//   901 bought: videos watched 0 and 100 and one without a QR code, notes that
//       can and cannot be shared (bought, free to open, not bought), quizzes (QuizEndpoints.cpp),
//       other files (web, watched, a local address, not bought);
//   902 not bought; 903 notes only; 904 nothing at all; 905 notes at bad addresses.
// Their files (a small PDF, a 12-page one, an HTML page, a QR code) live under "files/".
namespace devserver {
namespace {
QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// A PDF of `pages` pages (two by default) written by hand, with a correct cross-reference table.
QByteArray samplePdf(int pages = 2)
{
    // Objects: catalog, page tree, a page and its contents per page, the font.
    const int font = 3 + 2 * pages;
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    QByteArray kids;
    for (int page = 1; page <= pages; ++page)
        kids += QByteArray::number(1 + 2 * page) + " 0 R ";
    objects << "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages) + " >>";
    for (int page = 1; page <= pages; ++page) {
        const int contents = 2 + 2 * page;
        objects << QByteArray("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents ")
                       + QByteArray::number(contents) + " 0 R /Resources << /Font << /F1 " + QByteArray::number(font)
                       + " 0 R >> >> >>";
        const QByteArray stream = "BT /F1 36 Tf 72 720 Td (Lecture note page " + QByteArray::number(page)
                                  + ") Tj ET 0 0 1 rg 72 400 450 200 re f";
        // Length counts the stream's own bytes, without the line breaks around them.
        objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
    }
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    QByteArray out = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is written, so the offset points at the first digit of its
        // number.
        offsets << int(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    // Readers start at the end of the file, where startxref gives this position; it must be noted
    // before the table is appended.
    const int xref = int(out.size());
    // The table has one entry more than there are objects, as entry 0 heads the free list: 8 for
    // two pages. Each entry is exactly 20 bytes, including the blank before the line break,
    // because readers find an entry by its number.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// The adjacent literals join into one text. In the corner squares the inner outline runs against
// the outer one, so the default nonzero fill leaves a white ring there.
const char *kQrSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 21 21" width="210" height="210">)"
    R"(<rect width="21" height="21" fill="#fff"/><path fill="#000" d="M0 0h7v7H0zM1 1v5h5V1zM2 2h3v3H2z)"
    R"(M14 0h7v7h-7zM15 1v5h5V1zM16 2h3v3h-3zM0 14h7v7H0zM1 15v5h5v-5zM2 16h3v3H2zM9 1h2v2H9zM8 4h3v2H8z)"
    R"(M9 8h4v2H9zM14 9h3v2h-3zM18 8h2v4h-2zM8 12h2v3H8zM11 14h3v2h-3zM15 13h2v2h-2zM9 17h3v3H9z)"
    R"(M13 18h2v3h-2zM17 16h4v2h-4zM19 19h2v2h-2z"/></svg>)";

// Compares the whole name and builds the reply in memory, without reading the disk. Any other
// name, such as the missing.pdf of lecture 905, gets a plain 404.
Reply file(DevServer &, const Request &r)
{
    const QString n = r.param("name");
    if (n == QLatin1String("note.pdf"))
        return Reply{200, samplePdf(), "application/pdf"};
    if (n == QLatin1String("note12.pdf"))
        return Reply{200, samplePdf(12), "application/pdf"};
    if (n == QLatin1String("page.html"))
        return Reply{200, "<!doctype html><html><body>Not a note</body></html>", "text/html"};
    if (n == QLatin1String("qr.svg"))
        return Reply{200, kQrSvg, "image/svg+xml"};
    return Reply{404, "not found", "text/plain"};
}

// Where "files/../x.pdf" lands once the dot segment is resolved.
Reply looseNote(DevServer &, const Request &) { return Reply{200, samplePdf(), "application/pdf"}; }

// watched comes before bought here but after it in other(); both are ints, so a swap still
// compiles. The player page behind "url" falls back to the demo clip when this id has no clip of
// its own.
QJsonObject video(DevServer &s, const Request &r, int id, const QString &en, const QString &ar, int watched, int bought,
                  bool qr)
{
    QJsonObject v{{"id", id},
                  {"name", name(en, ar)},
                  {"duration", "00:12:30"},
                  {"is_purchased", bought},
                  {"watch_percentage", watched},
                  {"current_duration", "00:00:00"},
                  {"thumbnail", pictureUrl(r, QStringLiteral("course"), id)},
                  {"vimeo_uri", QStringLiteral("/videos/%1").arg(id)},
                  {"url", s.restRoot(r) + QStringLiteral("host/video/%1").arg(id)}};
    // Without a code the key is absent, not empty.
    if (qr)
        v.insert("qr_url", s.restRoot(r) + "files/qr.svg");
    return v;
}

// bought is 1 for bought, 2 for free to open and 0 for not bought; only 1 also counts as watched.
QJsonObject note(DevServer &s, const Request &r, int id, const QString &en, const QString &ar, int canShare, int bought,
                 const QJsonObject &description, const QString &file = QStringLiteral("files/note.pdf"))
{
    // A colon marks a full address, which goes out as given; anything else is appended to the
    // server's root.
    return {{"id", id},
            {"name", name(en, ar)},
            {"url", file.contains(':') ? file : s.restRoot(r) + file},
            {"can_share", canShare},
            {"is_purchased", bought},
            {"is_watched", bought == 1 ? 1 : 0},
            {"description", description}};
}

QJsonObject other(int id, const QString &en, const QString &ar, const QString &url, int bought, int watched)
{
    return {{"id", id}, {"name", name(en, ar)}, {"url", url}, {"is_purchased", bought}, {"is_watched", watched}};
}

// Only id, title and purchase differ between lectures. The price is text with three decimals, and
// the description breaks its lines with CRLF.
QJsonObject lectureRecord(int id, int bought, const QJsonObject &title)
{
    return {{"id", id},
            {"course_id", 9},
            {"sub_course_id", 91},
            {"name", title},
            {"course_name", name("Mechanics", "الميكانيكا")},
            {"description", name("What this lecture covers:\r\nmotion in one dimension.\r\nForces and their effects.",
                                 "ما تغطيه المحاضرة:\r\nالحركة في بعد واحد.\r\nالقوى وتأثيراتها.")},
            {"price", "1.500"},
            {"in_cart", 0},
            {"is_favorite", 1},
            {"is_purchased", bought}};
}

Reply lecture(DevServer &s, const Request &r)
{
    const int id = r.path.section(QLatin1Char('/'), -1).toInt(); // exact paths: no parameter
    const QJsonObject arabicNote = name("", "ملخص الفصل الأول.\r\nراجع الأمثلة قبل الاختبار.");
    const QJsonObject englishNote = name("Summary of chapter one.\r\nRead the examples first.", "");
    QJsonObject data{{"cart_count", 0}};
    // Lists a case leaves alone are still sent, as empty arrays rather than missing keys.
    QJsonArray videos, notes, quizzes, others;
    QJsonObject title = name("Kinematics: motion in a line", "علم الحركة: الحركة في خط");
    // Holds for every case but 902, which sets it to 0.
    int bought = 1;
    switch (id) {
    // Ids count within their own list: video, note, quiz and file 9011 are four different things.
    // Video 9013 and note 9013 are not bought although the lecture is, so purchase has to be read
    // from each entry.
    case 901:
        videos = {video(s, r, 9011, "Displacement and velocity", "الإزاحة والسرعة", 0, 1, true),
                  video(s, r, 9012, "Acceleration", "التسارع", 100, 1, true),
                  video(s, r, 9013, "Free fall", "السقوط الحر", 40, 0, false)};
        notes = {note(s, r, 9011, "Chapter summary", "ملخص الفصل", 1, 1, arabicNote),
                 note(s, r, 9012, "Worked examples", "أمثلة محلولة", 0, 2, englishNote),
                 note(s, r, 9013, "Extra problems", "مسائل إضافية", 1, 0, name(" ", " "))};
        quizzes = {quizCard(s, r, 9011), quizCard(s, r, 9012), quizCard(s, r, 9013),
                   quizCard(s, r, 9014), quizCard(s, r, 9017), quizCard(s, r, 9018)};
        others = {other(9011, "Worksheet", "ورقة عمل", "https://files.example.invalid/sheet.docx", 1, 0),
                  other(9012, "Formula sheet", "ورقة القوانين", "https://files.example.invalid/formulas.pdf", 1, 1),
                  other(9013, "Local copy", "نسخة محلية", "file:///etc/hostname", 1, 0),
                  other(9014, "Solutions", "الحلول", "https://files.example.invalid/solutions.pdf", 0, 0)};
        // This comment has a type and no message, the one of 902 a message and no type. The other
        // lectures send no "comment" key.
        data.insert("comment", QJsonObject{{"id", 1}, {"type", "voice"}, {"date", "2 days ago"}});
        break;
    case 902:
        bought = 0;
        title = name("Projectile motion", "حركة المقذوفات");
        videos = {video(s, r, 9021, "Launch angles", "زوايا الإطلاق", 0, 0, true)};
        notes = {note(s, r, 9021, "Lecture notes", "ملاحظات المحاضرة", 1, 0, englishNote)};
        quizzes = {quizCard(s, r, 9021)};
        data.insert("comment",
                    QJsonObject{{"id", 2}, {"message", "Is the range largest at 45 degrees?"}, {"date", "yesterday"}});
        break;
    case 903:
        title = name("Reading list", "قائمة القراءة");
        notes = {note(s, r, 9031, "Reading list", "قائمة القراءة", 1, 1, englishNote)};
        break;
    case 904: title = name("Empty lecture", "محاضرة فارغة"); break;
    // Four notes whose address doesn't simply give a PDF under "files/": an unknown name (404), an
    // HTML page, a dot segment that resolves to looseNote, and a local file address.
    case 905:
        title = name("Broken notes", "ملاحظات معطلة");
        notes = {note(s, r, 9051, "Missing", "مفقودة", 0, 1, englishNote, QStringLiteral("files/missing.pdf")),
                 note(s, r, 9052, "A web page", "صفحة ويب", 0, 1, englishNote, QStringLiteral("files/page.html")),
                 note(s, r, 9053, "Climbing out", "خارج المجلد", 0, 1, englishNote, QStringLiteral("files/../x.pdf")),
                 note(s, r, 9054, "Local file", "ملف محلي", 0, 1, englishNote, QStringLiteral("file:///etc/hostname"))};
        break;
    // Reached when a path is registered below without a case here.
    default: return fail(pick(r, name("Lecture not found", "المحاضرة غير موجودة")));
    }
    data.insert("lecture", lectureRecord(id, bought, title));
    data.insert("videos", videos);
    data.insert("notes", notes);
    data.insert("quizzes", quizzes);
    data.insert("others", others);
    return ok(data);
}

QJsonObject comment(int id, const QString &message, const QString &type, const QString &date)
{
    // Empty texts leave their key out: comment 1 has no type, comment 3 no message.
    QJsonObject c{{"id", id}, {"date", date}};
    if (!message.isEmpty())
        c.insert("message", message);
    if (!type.isEmpty())
        c.insert("type", type);
    return c;
}

// 901 answers with lists inside a list, holding one, three and three comments; 903 fails although
// its lecture loads; the remaining ids give an empty list.
Reply comments(DevServer &, const Request &r)
{
    const int id = r.path.section(QLatin1Char('/'), -1).toInt(); // exact paths: no parameter
    if (id == 903)
        return fail(QStringLiteral("no comments"));
    if (id != 901)
        return ok(QJsonArray());
    return ok(QJsonArray{QJsonArray{comment(1, "Why is velocity a vector?", {}, "3 days ago")},
                         QJsonArray{comment(2, "Can you explain the second example again?", {}, "2 days ago"),
                                    comment(3, {}, "image", "2 days ago"), comment(4, {}, "voice", "yesterday")},
                         QJsonArray{comment(5, {}, "video", "yesterday"), comment(6, {}, "doc", "today"),
                                    comment(7, {}, "sticker", "today")}});
}

// Reports success and records nothing, so the lecture looks the same when fetched again.
Reply accepted(DevServer &, const Request &) { return ok(QJsonObject()); }
} // namespace

// A further demo lecture needs its path here and a case in lecture(), and a second path for its
// comments.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("lecture/901"), lecture},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("lecture/902"), lecture},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("lecture/903"), lecture},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("lecture/904"), lecture},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("lecture/905"), lecture},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("comments_by_lecture/901"), comments},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("comments_by_lecture/902"), comments},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("comments_by_lecture/903"), comments},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("comments_by_lecture/904"), comments},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("comments_by_lecture/905"), comments},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("files/{name}"), file},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("x.pdf"), looseNote},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("note/note_actions"), accepted}, )
}
