/*
 * Checks the rules that decide what a course element's card and an upload's progress card show,
 * and the parsing, number format and file names that go with them. For the element cards a JSON
 * record goes through cardInputs() to a map of inputs, and drawn() asks the rules about that map
 * and writes the visible parts as one line. The other tests call a rule directly with table
 * values. Only the test for saved notes touches the disk, in a temporary folder.
 */
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "models/teacher/UploadProgressModels.h"
#include "teacher/course/elements/ElementCardRules.h"
#include "teacher/course/elements/TeacherNoteDownload.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using R = ElementCardRules;
using models::teacher::UploadProgressEntry;

namespace {
// JSON written with single quotes, which read better in C++ strings.
QJsonDocument json(QByteArray text) { return QJsonDocument::fromJson(text.replace('\'', '"')); }
// Each single quote becomes a double one, so a value can't hold an apostrophe. Text that is no
// JSON object gives an empty map.
QVariantMap map(const QByteArray &text) { return json(text).object().toVariantMap(); }

// What an element card shows for its inputs, in reading order, as one line.
QString drawn(const QVariantMap &in)
{
    const int kind = in.value("kind").toInt();
    // Readiness is worked out once and passed to the rules below, as they depend on it.
    const bool ready = R::isReady(in.value("link"), kind);
    QStringList out;
    const QString icon = R::kindIcon(kind);
    // The base name alone, so the expected lines don't depend on the folder or the ending of the
    // icon files.
    out << (icon.isEmpty() ? QStringLiteral("no icon") : QFileInfo(icon).baseName());
    if (in.value("isLive").toBool())
        out << "live";
    // A card that isn't ready ends here with its status and the loading sign: views, duration and
    // buttons are left out even when the record has them.
    if (!ready)
        return (out << "status:" + R::statusText(in.value("isLive").toBool()) << "loading").join(' ');
    if (R::showsViews(ready, in.value("views")))
        out << "views:" + R::viewsText(in.value("views"));
    if (R::showsHidden(ready, in.value("active")))
        out << "hidden";
    // Whether the duration shows depends on readiness and kind, not on its value, so a video
    // without one still gives "duration:" with nothing after it.
    if (R::showsDuration(ready, kind))
        out << "duration:" + in.value("duration").toString();
    if (R::showsDownload(ready, kind))
        out << "download";
    if (R::showsSettings(ready))
        out << "settings";
    return out.join(' ');
}
} // namespace

// The element and progress cards' rules, the short view count, the progress
// entries of the realtime database and the names a downloaded note is saved under.
class TestElementCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortViews_data()
    {
        QTest::addColumn<qint64>("views");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << qint64(0) << "0";
        // The suffix starts above the limit, not at it: 1000 stays as it is, and 1001 gives 1.001,
        // rounded to 1.0 and written "1K".
        QTest::newRow("1000, no suffix") << qint64(1000) << "1000";
        QTest::newRow("1001") << qint64(1001) << "1K";
        // 1.15 has no exact double and lies slightly below, so one decimal gives 1.1. The 1.25 of
        // the next row is exact, and its half rounds up to 1.3.
        QTest::newRow("1150, just below 1.15") << qint64(1150) << "1.1K";
        QTest::newRow("1250, a half away from zero") << qint64(1250) << "1.3K";
        QTest::newRow("1500") << qint64(1500) << "1.5K";
        // 10.0 loses its ".0" and must keep the zero of the 10.
        QTest::newRow("10000, only the last .0 goes") << qint64(10000) << "10K";
        // A million isn't above the limit for M, so it is still divided by a thousand and gives
        // 1000K.
        QTest::newRow("1000000, not yet M") << qint64(1000000) << "1000K";
        QTest::newRow("1000001") << qint64(1000001) << "1M";
        QTest::newRow("2500000") << qint64(2500000) << "2.5M";
        QTest::newRow("123456789") << qint64(123456789) << "123.5M";
    }
    void shortViews()
    {
        QFETCH(qint64, views);
        QFETCH(QString, shown);
        QCOMPARE(Constans::getShortViews(views), shown);
    }

    void progressEntries_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("done");
        // The progress is a percentage and the fraction a hundredth of it: 45.5 becomes 0.455.
        QTest::newRow("text 45.5") << QByteArray("{'id':'a.mp4','progress':'45.5'}") << true << 0.455 << false;
        // Done hangs on the text "100.00" and not on the value: the text "100" and the number 100
        // further down fill the bar but don't count as done.
        QTest::newRow("100.00 is done") << QByteArray("{'id':'a.mp4','progress':'100.00'}") << true << 1.0 << true;
        QTest::newRow("number 12") << QByteArray("{'id':'a.mp4','progress':12}") << true << 0.12 << false;
        QTest::newRow("100 is full but not done") << QByteArray("{'id':'a','progress':'100'}") << true << 1.0 << false;
        QTest::newRow("number 100 neither") << QByteArray("{'id':'a','progress':100}") << true << 1.0 << false;
        QTest::newRow("not a decimal") << QByteArray("{'id':'a','progress':'abc'}") << false << 0.0 << false;
        // Many number parsers would read 1e2 as 100; here it makes the entry invalid, like "abc".
        QTest::newRow("an exponent") << QByteArray("{'id':'a','progress':'1e2'}") << false << 0.0 << false;
        QTest::newRow("no progress") << QByteArray("{'id':'a'}") << false << 0.0 << false;
        QTest::newRow("no id") << QByteArray("{'progress':'10'}") << false << 0.0 << false;
        // The id has to be a text; a number is not converted.
        QTest::newRow("a number id") << QByteArray("{'id':7,'progress':'10'}") << false << 0.0 << false;
        QTest::newRow("not a record") << QByteArray("['a','10']") << false << 0.0 << false;
    }
    void progressEntries()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, kept);
        QFETCH(double, fraction);
        QFETCH(bool, done);
        const QJsonDocument d = json(text);
        QString why;
        // An array is passed on as an array, so the "not a record" row reaches the parser as the
        // wrong type and not as an empty object.
        const auto e = UploadProgressEntry::from(d.isObject() ? QJsonValue(d.object()) : QJsonValue(d.array()), &why);
        QCOMPARE(e.has_value(), kept);
        // The reason is filled exactly when the entry is refused.
        QCOMPARE(why.isEmpty(), kept);
        // A refused entry is an empty optional, which must not be dereferenced below.
        if (!kept)
            return;
        QCOMPARE(e->fraction(), fraction);
        QCOMPARE(e->done(), done);
    }

    void elementCards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("shown");
        const QString compressing = "status:" + translate("Compressing") + " loading";
        // Being compressed isn't enough for a video: without a url it still waits.
        QTest::newRow("video without url, compressed")
            << 1 << QByteArray("{'id':1,'is_compressed':1}") << "video " + compressing;
        // The other way round, is_compressed 0 holds the card back although the url is there, and
        // its views and duration stay out of sight.
        QTest::newRow("video being compressed")
            << 1 << QByteArray("{'id':1,'url':'https://v/1','is_compressed':0,'watched_times':5,'duration':'10:00'}")
            << "video " + compressing;
        // A record that doesn't mention is_compressed counts as ready once it has a url. 1500
        // views are written 1.5K, as in shortViews.
        QTest::newRow("video with url, no is_compressed")
            << 1 << QByteArray("{'id':1,'url':'https://v/1','watched_times':1500,'duration':'12:30'}")
            << "video views:1.5K duration:12:30 settings";
        QTest::newRow("live video not ready") << 1 << QByteArray("{'id':1,'is_live':1,'is_compressed':0}")
                                              << "video live status:" + translate("Processing") + " loading";
        // Zero views are shown because the record has the field; a record without it, as in the
        // next row, shows no views at all.
        QTest::newRow("hidden video")
            << 1 << QByteArray("{'id':1,'url':'https://v/1','active':false,'watched_times':0,'duration':'1:00'}")
            << "video views:0 hidden duration:1:00 settings";
        QTest::newRow("shown video") << 1 << QByteArray("{'id':1,'url':'https://v/1','active':true}")
                                     << "video duration: settings";
        QTest::newRow("note without watched_times")
            << 2 << QByteArray("{'id':2,'url':'https://n/2.pdf'}") << "notesvg download settings";
        QTest::newRow("hidden note with views")
            << 2 << QByteArray("{'id':2,'url':'https://n/2.pdf','active':false,'watched_times':1001}")
            << "notesvg views:1K hidden download settings";
        // The link matters to the readiness of a video, not to that of a note.
        QTest::newRow("note without url is still ready") << 2 << QByteArray("{'id':2}") << "notesvg download settings";
        QTest::newRow("other file") << 3 << QByteArray("{'id':3,'url':'https://f/3.docx','active':false}")
                                    << "other hidden settings";
        QTest::newRow("quiz") << 4 << QByteArray("{'id':4,'name':{'en':'Q','ar':'ق'},'mark':0}") << "other settings";
    }
    void elementCards()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, record);
        QFETCH(QString, shown);
        const QVariantMap in = R::cardInputs(kind, map(record), 17);
        // An empty map is how cardInputs() refuses a record; checked first, so that a refusal
        // isn't mistaken for a wrong drawing.
        QVERIFY(!in.isEmpty());
        QCOMPARE(drawn(in), shown);
        QCOMPARE(in.value("lectureId").toInt(), 17);
        QCOMPARE(in.value("kind").toInt(), kind);
    }

    void cardInputsLeaveOutWhatIsAbsent()
    {
        // The record has a url and a view count, yet for kind 3 neither is handed to the card. The
        // active key is left out because the record has none.
        const QVariantMap other = R::cardInputs(3, map("{'id':3,'url':'https://f/3.docx','watched_times':4}"), 17);
        QCOMPARE(other.value("itemType").toString(), "OtherFile");
        for (const char *absent : {"link", "duration", "views", "active"})
            QVERIFY2(!other.contains(absent), absent);
        const QVariantMap quiz = R::cardInputs(4, map("{'id':4,'mark':0}"), 17);
        QCOMPARE(quiz.value("itemType").toString(), "Quizz");
        // An id that isn't a number makes the whole record invalid; below, a kind that isn't known
        // does the same with a valid record.
        QCOMPARE(R::cardInputs(2, map("{'id':'x'}"), 17), QVariantMap()); // no such record
        QCOMPARE(R::cardInputs(9, map("{'id':1}"), 17), QVariantMap());
    }

    void settingsArguments()
    {
        const QVariantMap args = R::settingsArguments(false, 42, "Note", 17, 2);
        QCOMPARE(args.value("active"), QVariant(false));
        QCOMPARE(args.value("id").toLongLong(), 42);
        QCOMPARE(args.value("itemType").toString(), "Note");
        QCOMPARE(args.value("classid").toLongLong(), 17);
        QCOMPARE(args.value("typeFile").toInt(), 2);
        // An unknown active state stays an invalid QVariant and doesn't turn into false, which
        // would read as hidden.
        QVERIFY(!R::settingsArguments(QVariant(), 1, "Video", 17, 1).value("active").isValid());
    }

    void progressCards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<double>("fill");
        // 150 means waiting, while the 1.7 further down is still a progress that is cut to 1. The
        // fill of this row isn't compared.
        QTest::newRow("waiting in the queue") << 1 << 150.0 << "video" << true << 1.0;
        QTest::newRow("a note at 45 %") << 2 << 0.45 << "notesvg" << false << 0.45;
        // The kinds are numbered differently here: 3 is a note on a progress card, while an
        // element card of kind 3 draws the other icon.
        QTest::newRow("3 draws a note here") << 3 << 1.0 << "notesvg" << false << 1.0;
        QTest::newRow("other file, empty") << 4 << 0.0 << "other" << false << 0.0;
        QTest::newRow("above 1 is full") << 4 << 1.7 << "other" << false << 1.0;
        // The fill is held between 0 and 1, so -0.2 gives 0 just as 1.7 gives 1 in the row above.
        QTest::newRow("below 0 is empty") << 1 << -0.2 << "video" << false << 0.0;
        QTest::newRow("no kind, no icon") << 7 << 0.5 << "" << false << 0.5;
    }
    void progressCards()
    {
        QFETCH(int, kind);
        QFETCH(double, progress);
        QFETCH(QString, icon);
        QFETCH(bool, waiting);
        QFETCH(double, fill);
        QCOMPARE(QFileInfo(R::progressKindIcon(kind)).baseName(), icon);
        QCOMPARE(R::isWaiting(progress), waiting);
        // A waiting card has a progress outside the bar's range, so its fill is left unchecked.
        if (!waiting)
            QCOMPARE(R::barFill(progress), fill);
    }

    void noteFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Chapter 1 summary"
                               << "Chapter 1 summary.pdf";
        // Dots and slashes are dropped and not replaced, so the parts run together: "etc" and
        // "passwd" become one word.
        QTest::newRow("separators and dots") << "../../etc/passwd"
                                             << "etcpasswd.pdf";
        QTest::newRow("a drive and a slash") << "C:\\notes/week 2"
                                             << "Cnotesweek 2.pdf";
        // The colon goes, while letters and digits outside ASCII are kept.
        QTest::newRow("Arabic letters stay") << "ملخص: الفصل ١"
                                             << "ملخص الفصل ١.pdf";
        QTest::newRow("dashes and underscores") << " a-b_c "
                                                << "a-b_c.pdf";
        // A tab counts as a blank, and a run of blanks becomes a single space.
        QTest::newRow("blanks run together") << "a   b\tc"
                                             << "a b c.pdf";
        // When no character is left, the name is made from the id that the test passes, 42. An
        // empty name ends the same way.
        QTest::newRow("nothing left") << "../:*?"
                                      << "note-42.pdf";
        QTest::newRow("empty") << ""
                               << "note-42.pdf";
        // The limit is for the name before its ending: 70 letters are cut to 64, and ".pdf" comes
        // on top.
        QTest::newRow("at most 64") << QString(70, 'x') << QString(64, 'x') + ".pdf";
    }
    void noteFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(TeacherNoteDownload::fileName(name, 42), file);
    }

    void savedNotesNeverReplaceAFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Downloads"); // made when missing
        QString why;
        const QString first = TeacherNoteDownload::save("%PDF-1 first", folder, "Week 1.pdf", &why);
        QCOMPARE(QFileInfo(first).fileName(), "Week 1.pdf");
        // The same name again: the number goes before the ending and starts at 2, the first file
        // counting as number one.
        const QString second = TeacherNoteDownload::save("%PDF-1 second", folder, "Week 1.pdf", &why);
        QCOMPARE(QFileInfo(second).fileName(), "Week 1 (2).pdf");
        // Read back after the second save, to show that the first file still has its own content.
        QFile f(first);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF-1 first"));
        // Neither save gave a reason, so why stays empty after success.
        QVERIFY(why.isEmpty());
    }
};

QTEST_MAIN(TestElementCards)
#include "tst_elementcards.moc"
