#include "Await.h"
#include "FakeRealtimeDatabase.h"
#include "StandInFixture.h"

#include "core/services/HttpRealtimeDatabase.h"
#include "teacher/course/lecture/LiveProgressModel.h"
#include "teacher/course/lecture/UploadProgressNodes.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using Node = UploadProgressNodes::Node;

namespace {
// Signed in before each test; the HTTP tests expect it back unchanged after "Bearer " in the
// Authorization header.
const QString kTeacher = QStringLiteral("teacher-token-201");

// Progress is a plain JSON value so that tests can pass a string such as "45.5", a number such as
// 12, or text that is no number at all.
QJsonObject entry(const QString &id, const QJsonValue &progress)
{
    return QJsonObject{{"id", id}, {"progress", progress}};
}

// A watch's signals as lines, in the order they came.
struct Recorder
{
    QStringList lines;
    // Attach it before the watch first emits, since an earlier signal would be lost. The lambdas
    // capture this, so a Recorder has to stay at its address while the watch can still emit.
    explicit Recorder(RealtimeWatch *w)
    {
        // QJsonObject hands out its keys sorted, so a "ready" line shows which children came, not
        // the order the service gave them.
        QObject::connect(w, &RealtimeWatch::ready, w,
                         [this](const QJsonObject &children) { lines << "ready " + children.keys().join(','); });
        QObject::connect(
            w, &RealtimeWatch::added, w, [this](const QString &key, const QJsonValue &v, const QString &p) {
                // An empty previous key means first place and leaves the line ending in "after "
                // with nothing behind it.
                lines << QStringLiteral("added %1 %2 after %3").arg(key, v.toObject().value("id").toString(), p);
            });
        QObject::connect(w, &RealtimeWatch::changed, w, [this](const QString &key, const QJsonValue &v) {
            // Going through QVariant prints string and numeric progress alike: "10.00" stays as it
            // is and 12 becomes "12".
            lines << QStringLiteral("changed %1 %2").arg(key, v.toObject().value("progress").toVariant().toString());
        });
        QObject::connect(w, &RealtimeWatch::moved, w, [this](const QString &key, const QString &previous) {
            lines << QStringLiteral("moved %1 after %2").arg(key, previous);
        });
        QObject::connect(w, &RealtimeWatch::removed, w, [this](const QString &key) { lines << "removed " + key; });
        QObject::connect(w, &RealtimeWatch::failed, w, [this] { lines << "failed"; });
    }
};
} // namespace

// The realtime database layer twice over, in memory (the tests' stand-in) and
// over HTTP against the stand-in's "/rtdb/", with the progress nodes' clearing
// and counting and the live list's model on top.
class TestRealtimeDatabase : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Null means the HTTP backend is in use; set(), node() and seed() choose their route by this.
    FakeRealtimeDatabase *m_fake = nullptr; // owned by the locator
    bool m_http = false;

    // Call this before seed(), set() or db(), which all depend on the choice made here.
    void use(bool http)
    {
        m_http = http;
        // One test object serves all tests and data rows, so a pointer left from an in-memory run
        // would send set() and node() to the wrong backend.
        m_fake = nullptr;
        if (http) {
            locator().registerSingleton<RealtimeDatabase>(new HttpRealtimeDatabase(f.server.rtdbRoot()));
        } else {
            m_fake = new FakeRealtimeDatabase;
            locator().registerSingleton<RealtimeDatabase>(m_fake);
        }
    }
    RealtimeDatabase &db() { return locator().get<RealtimeDatabase>(); }
    // A null value removes what is at the path, which a watch reports as "removed". A failed
    // QVERIFY in here marks the test as failed but returns only from this helper, so the caller
    // carries on.
    void set(const QString &path, const QJsonValue &value)
    {
        if (m_fake)
            m_fake->set(path, value);
        else
            QVERIFY(f.server.rtdb(QJsonObject{{"path", path}, {"value", value}}));
    }
    // Looks into the store directly instead of through db(), so it can show data the signed-in
    // teacher is refused, such as "video/31".
    QJsonValue node(const QString &path) { return m_fake ? m_fake->value(path) : f.server.rtdbValue(path); }
    // Lectures 17 and 23 of the demo teacher, 31 of the other one, and some entries in each.
    void seed()
    {
        // Ownership exists on the server only: it maps lecture ids to teacher ids, and a child
        // whose owner is somebody else, or not listed, is answered with 403.
        if (!m_fake)
            QVERIFY(f.server.rtdb(QJsonObject{{"owners", QJsonObject{{"17", 201}, {"23", 201}, {"31", 202}}}}));
        set("video/17", QJsonObject{{"e1", entry("a.mp4", "45.5")}, {"e2", entry("b.mp4", 12)}});
        set("note/17", QJsonObject{{"e3", entry("c.pdf", "100.00")}});
        set("file/17", QJsonObject{{"e4", entry("d.docx", "10")}});
        set("video/23", QJsonObject{{"e5", entry("e.mp4", "1")}});
        set("video/31", QJsonObject{{"e6", entry("f.mp4", "2")}});
        set("intro/201", QJsonObject{{"e7", entry("intro.mp4", "60.00")}});
    }
    static void backends()
    {
        QTest::addColumn<bool>("http");
        QTest::newRow("memory") << false;
        QTest::newRow("http") << true;
    }
    // Filters the server's own request log, so a test can see what was really sent, including
    // calls such as remove() whose outcome it can't read from a result.
    QJsonArray rtdbRequests(const QString &method)
    {
        QJsonArray out;
        for (const QJsonValue &r : f.server.rtdbRequests())
            if (r.toObject().value("method").toString() == method)
                out.append(r);
        return out;
    }

private Q_SLOTS:
    // The server is started once and shared, while init() and cleanup() run around each test and
    // each data row.
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        f.signIn(kTeacher, 2);
    }
    void cleanup() { f.cleanup(); }

    void clearRemovesOneLecturesChildren_data() { backends(); }
    void clearRemovesOneLecturesChildren()
    {
        QFETCH(bool, http);
        use(http);
        seed();
        UploadProgressNodes::clear(17);
        if (m_fake) {
            // In memory the removals are recorded as they are made, so even their order can be
            // compared.
            QCOMPARE(m_fake->removals, QStringList({"video/17", "note/17", "file/17"}));
        } else {
            // clear() gives nothing to wait on, so the log is polled until all three requests are
            // in; looking at the nodes earlier could find them still there.
            QTRY_COMPARE(rtdbRequests("DELETE").size(), 3);
            QStringList paths;
            for (const QJsonValue &r : rtdbRequests("DELETE")) {
                paths << r["path"].toString();
                QCOMPARE(r["status"].toInt(), 200);
                QCOMPARE(StandInFixture::header(r.toObject(), "Authorization"), "Bearer " + kTeacher);
            }
            // Separate requests may arrive in any order, so only the set of paths is compared.
            paths.sort();
            QCOMPARE(paths, QStringList({"file/17", "note/17", "video/17"}));
        }
        for (const char *gone : {"video/17", "note/17", "file/17"})
            QVERIFY2(node(gone).isNull(), gone);
        QVERIFY(node("video/23").isObject());
        QVERIFY(node("intro/201").isObject());
        // Nothing clears "intro" or anything but a lecture's children.
        UploadProgressNodes::clear(0);
        // Still the three removals of lecture 17: an id of 0 adds none.
        if (m_fake)
            QCOMPARE(m_fake->removals.size(), 3);
    }

    void countIsTheNumberOfLectures()
    {
        use(false);
        seed();
        // A second entry in lecture 23 must not raise the count, which goes by a node's children
        // and not by the entries inside them.
        m_fake->set("video/23/e8", entry("g.mp4", "5"));
        QCOMPARE(PEXA_AWAIT(UploadProgressNodes::count(Node::Video)), 3); // 17, 23 and 31
        QCOMPARE(PEXA_AWAIT(UploadProgressNodes::count(Node::Note)), 1);
        // An empty node counts as 0, a successful answer, unlike the refused read below, which has
        // to surface as a failure and not as a count of 0.
        m_fake->set("note", QJsonValue::Null);
        QCOMPARE(PEXA_AWAIT(UploadProgressNodes::count(Node::Note)), 0);
        m_fake->failReads = true;
        const auto failed = pexa::test::awaitTask(UploadProgressNodes::count(Node::Video));
        QVERIFY(!failed);
        QVERIFY2(failed.failure().contains("read refused"), qPrintable(failed.failure()));
    }

    // The stand-in answers a teacher's own children only: a whole node, another
    // teacher's lecture or intro, a student and nobody are refused.
    void theStandInKeepsToTheTeachersOwnChildren()
    {
        use(true);
        seed();
        const auto own = PEXA_AWAIT(db().read("video/17"));
        QCOMPARE(own.toObject().keys(), QStringList({"e1", "e2"}));
        QVERIFY(PEXA_AWAIT(db().read("file/23")).isNull()); // an own child without entries
        // In turn: a whole node, another teacher's lecture, another teacher's intro, and a lecture
        // nobody owns.
        for (const char *refused : {"video", "video/31", "intro/202", "file/99"}) {
            const auto r = pexa::test::awaitTask(db().read(refused));
            QVERIFY2(!r && r.failure().contains("status 403"), refused);
        }
        // Counting needs the whole node, which a teacher was just refused, so it fails here and is
        // tested for its numbers in memory.
        const auto whole = pexa::test::awaitTask(UploadProgressNodes::count(Node::Video));
        QVERIFY(!whole);

        db().remove("video/31");
        // The refusal of a removal shows up only in the log, and the entry must still be in the
        // store afterwards.
        QTRY_COMPARE(rtdbRequests("DELETE").size(), 1);
        QCOMPARE(rtdbRequests("DELETE").at(0)["status"].toInt(), 403);
        QVERIFY(node("video/31").isObject());

        auto watch = db().watch("video/31");
        Recorder seen(watch.get());
        QTRY_COMPARE(seen.lines, QStringList({"failed"}));

        f.signIn(QStringLiteral("student-token-101"), 3);
        QVERIFY(!pexa::test::awaitTask(db().read("video/17")));
        f.signIn(QString(), 0);
        // The log's size before the call proves that the missing sign-in is noticed before a
        // request goes out.
        const int before = f.server.rtdbRequests().size();
        const auto nobody = pexa::test::awaitTask(db().read("video/17"));
        QVERIFY(!nobody && nobody.failure().contains("nobody is signed in"));
        QCOMPARE(f.server.rtdbRequests().size(), before); // nothing was sent
    }

    void requestsCarryTheTokenAndNothingElse()
    {
        use(true);
        seed();
        PEXA_AWAIT(db().read("video/17"));
        const QJsonObject headers = f.server.rtdbRequests().last()["headers"].toObject();
        QCOMPARE(StandInFixture::header(f.server.rtdbRequests().last().toObject(), "Authorization"),
                 "Bearer " + kTeacher);
        // Qt's own transport headers only: no language, guest token or cookies of the backend client.
        const QStringList allowed{"host",          "authorization",   "accept",          "connection", "pragma",
                                  "cache-control", "accept-encoding", "accept-language", "user-agent"};
        // Header names are case-insensitive, hence the lower-casing. A header outside the list
        // fails the test by name.
        for (auto it = headers.begin(); it != headers.end(); ++it)
            QVERIFY2(allowed.contains(it.key().toLower()), qPrintable(it.key()));
    }

    // Each text is tried both as a path and as a root, so a row states both answers: "video/17" is
    // a valid path but, lacking a scheme and host, no root.
    void pathsAndRoots_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("path");
        QTest::addColumn<bool>("root");
        QTest::newRow("a child") << "video/17" << true << false;
        QTest::newRow("a node") << "intro" << true << false;
        QTest::newRow("dot segments") << "video/../note" << false << false;
        QTest::newRow("a query") << "video/17?x=1" << false << false;
        QTest::newRow("a leading slash") << "/video" << false << false;
        QTest::newRow("an empty segment") << "video//17" << false << false;
        QTest::newRow("https") << "https://rtdb.example.com/" << false << true;
        // Plain http passes for the local machine only; the same scheme with another host is
        // refused two rows down, and a user name is refused even over https.
        QTest::newRow("http on loopback") << "http://127.0.0.1:9000/rtdb/" << false << true;
        QTest::newRow("http localhost") << "http://localhost/rtdb/" << false << true;
        QTest::newRow("http elsewhere") << "http://rtdb.example.com/" << false << false;
        QTest::newRow("with a user") << "https://me@rtdb.example.com/" << false << false;
        QTest::newRow("a file") << "file:///tmp/rtdb/" << false << false;
    }
    void pathsAndRoots()
    {
        QFETCH(QString, text);
        QFETCH(bool, path);
        QFETCH(bool, root);
        QCOMPARE(RealtimeDatabase::validPath(text), path);
        QCOMPARE(HttpRealtimeDatabase::rootAllowed(QUrl(text)), root);
    }

    void aRefusedRootReadsNothing()
    {
        // Constructing with a refused root succeeds; it is each later read or watch that fails.
        HttpRealtimeDatabase db(QStringLiteral("http://rtdb.example.com/"));
        const auto r = pexa::test::awaitTask(db.read("video/17"));
        QVERIFY(!r && r.failure().contains("not allowed"));
        // The recorder is connected after watch() returns and still sees "failed", so the failure
        // has to be emitted later and not from inside watch().
        auto w = db.watch("video/17");
        Recorder seen(w.get());
        QTRY_COMPARE(seen.lines, QStringList({"failed"}));
    }

    void aWatchFollowsItsChild_data() { backends(); }
    void aWatchFollowsItsChild()
    {
        QFETCH(bool, http);
        use(http);
        seed();
        set("video/17", QJsonObject{{"e1", entry("a.mp4", "45.5")}, {"e3", entry("c.mp4", "1")}});
        // The child now holds e1 and e3 in place of the seeded entries, leaving a gap for e2 to be
        // added "after e1".
        auto watch = db().watch("video/17");
        Recorder seen(watch.get());
        QTRY_COMPARE(seen.lines, QStringList({"ready e1,e3"}));
        set("video/17/e2", entry("b.mp4", "0.00"));
        // Each change is waited for before the next is made, which keeps the lines in a fixed
        // order on both backends.
        QTRY_COMPARE(seen.lines.size(), 2);
        set("video/17/e2", entry("b.mp4", "10.00"));
        QTRY_COMPARE(seen.lines.size(), 3);
        if (m_fake)
            m_fake->move("video/17", "e3", "");
        else
            QVERIFY(f.server.rtdb(
                QJsonObject{{"move", QJsonObject{{"path", "video/17"}, {"key", "e3"}, {"previousKey", ""}}}}));
        QTRY_COMPARE(seen.lines.size(), 4);
        set("video/23/e9", entry("other lecture", "1")); // not this watch's child
        set("video/17/e1", QJsonValue::Null);
        // Had the write to lecture 23 leaked into this watch, it would have come as the fifth line
        // and the comparison below would fail.
        QTRY_COMPARE(seen.lines.size(), 5);
        QCOMPARE(seen.lines, QStringList({"ready e1,e3", "added e2 b.mp4 after e1", "changed e2 10.00",
                                          "moved e3 after ", "removed e1"}));
    }

    void aDroppedStreamIsOpenedAgain()
    {
        use(true);
        seed();
        auto watch = db().watch("video/17");
        Recorder seen(watch.get());
        QTRY_COMPARE(seen.lines, QStringList({"ready e1,e2"}));
        QVERIFY(f.server.rtdb(QJsonObject{{"drop", true}}));
        // Reopening brings a second full "ready" and no "failed", so users of a watch must accept
        // a repeated first value.
        QTRY_COMPARE(seen.lines, QStringList({"ready e1,e2", "ready e1,e2"}));
        set("video/17/e9", entry("late.mp4", "3"));
        QTRY_COMPARE(seen.lines.last(), QStringLiteral("added e9 late.mp4 after e2"));
    }

    // The live list's rows: in the service's order, an entry that is no entry left
    // out but kept in its place, a reopened stream changing rows in place.
    void theLiveModelKeepsTheServicesOrder()
    {
        use(false);
        m_fake->set("video/17",
                    QJsonObject{{"e1", entry("a", "10")}, {"e2", entry("bad", "abc")}, {"e3", entry("c", "30")}});
        // Has to be set before the model opens its watch, or the first value would arrive at once
        // and the waiting state could not be observed.
        m_fake->holdReady(true);
        LiveProgressModel model;
        model.setNode("video");
        model.setChildId(17);
        QVERIFY(!model.ready());
        m_fake->set("video/17/e0", entry("early", "1")); // before the first value: in it
        QCOMPARE(model.rows()->count(), 0);
        m_fake->releaseReady();
        QVERIFY(model.ready());
        // e2 is missing because "abc" is no progress value; e0 is there although it was written
        // after the watch opened.
        QCOMPARE(model.keys(), QStringList({"e0", "e1", "e3"}));
        QCOMPARE(model.rows()->get(1).value("title").toString(), "a");
        // The fraction is the percentage over 100: "10" gives 0.1.
        QCOMPARE(model.rows()->get(1).value("fraction").toDouble(), 0.1);

        // The spies start after the first fill, so they count only what later updates do to the
        // rows.
        QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model.rows(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(model.rows(), &QAbstractItemModel::dataChanged);
        // A fresh value with the same rows changes them in place.
        m_fake->set("video/17/e1", entry("a", "15"));
        // Drops the signal caused by setting e1 to 15, so that what is counted next comes from the
        // reopening alone.
        changed.clear();
        m_fake->reopenAll();
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 0); // nothing differs
        // The service puts e25 after the entry we left out.
        m_fake->set("video/17/e25", entry("d", "50"));
        // The service's previous key is e2, which has no row, so the new row goes behind the
        // nearest shown entry before it, e1.
        QCOMPARE(model.keys(), QStringList({"e0", "e1", "e25", "e3"}));
        // For the service this is a change to a known entry, but for the list it is a new row,
        // placed between e1 and e25 where e2 was remembered.
        m_fake->set("video/17/e2", entry("fixed", "20"));
        QCOMPARE(model.keys(), QStringList({"e0", "e1", "e2", "e25", "e3"}));
        // The reverse case: a value that stops being readable takes its row away.
        m_fake->set("video/17/e1", entry("a", "oops"));
        QCOMPARE(model.keys(), QStringList({"e0", "e2", "e25", "e3"}));
        m_fake->move("video/17", "e3", "e0");
        // e1 is still without a row, so the list shows e3 directly after e0.
        QCOMPARE(model.keys(), QStringList({"e0", "e3", "e2", "e25"}));
        m_fake->set("video/17/e3", entry("c", "100.00"));
        QVERIFY(model.rows()->get(1).value("done").toBool());
        // One insertion for e25 and one for e2; moving e3 must not count as another.
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(reset.size(), 0);
        m_fake->reopenAll();
        QCOMPARE(model.keys(), QStringList({"e0", "e2", "e25", "e3"})); // the service's order again

        // An id of 0 means no lecture: the rows go, the model is no longer ready, and its watch is
        // closed and not left open.
        model.setChildId(0);
        QCOMPARE(model.rows()->count(), 0);
        QVERIFY(!model.ready());
        QCOMPARE(m_fake->openWatches(), 0);
    }

    // An accepted upload's processing is acted out: the entry rises to "100.00"
    // and the element joins its lecture; a course's intro video likewise.
    void theStandInActsOutProcessing()
    {
        use(true);
        seed();
        QVERIFY(f.server.rtdb(QJsonObject{{"tick_ms", 20}}));
        auto watch = db().watch("video/17");
        Recorder seen(watch.get());
        QTRY_COMPARE(seen.lines.size(), 1);
        auto intro = db().watch("intro/201");
        Recorder introSeen(intro.get());
        QTRY_COMPARE(introSeen.lines.size(), 1);

        QNetworkAccessManager nam;
        // Sends a multipart form and waits for the 200. As in set(), a failed check leaves only
        // this lambda, not the test.
        const auto post = [&](const QString &path, const QList<QPair<QString, QString>> &fields,
                              const QString &filePart, const QString &fileName) {
            auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            for (const auto &[name, value] : fields) {
                QHttpPart p;
                p.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + name + "\"");
                p.setBody(value.toUtf8());
                form->append(p);
            }
            QHttpPart file;
            // The filename is what marks this part as a file and not a plain field; it is also the
            // name the progress entry is expected to show.
            file.setHeader(QNetworkRequest::ContentDispositionHeader,
                           "form-data; name=\"" + filePart + "\"; filename=\"" + fileName + "\"");
            file.setBody("not really a video");
            form->append(file);
            QNetworkRequest req(QUrl(f.server.restRoot() + path));
            req.setRawHeader("Authorization", "Bearer " + kTeacher.toUtf8());
            QNetworkReply *reply = nam.post(req, form);
            // The form has to outlive the request that reads from it, so it is handed to the reply
            // and goes when the reply is deleted.
            form->setParent(reply);
            QSignalSpy done(reply, &QNetworkReply::finished);
            QVERIFY(done.wait());
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            reply->deleteLater();
        };
        post("teacher/courses/elements/create", {{"class_id", "17"}, {"name_en", "Lesson"}, {"name_ar", "درس"}},
             "video", "lesson.mp4");
        QTRY_VERIFY(seen.lines.size() >= 2);
        // The server makes up the key, so only its leading "k" is checked; it sorts after the
        // seeded e1 and e2.
        QVERIFY2(seen.lines.at(1).startsWith("added k") && seen.lines.at(1).contains("lesson.mp4 after e2"),
                 qPrintable(seen.lines.at(1)));
        QTRY_VERIFY_WITH_TIMEOUT(seen.lines.last().endsWith(" 100.00"), 10000);
        QCOMPARE(seen.lines.size(), 12); // ready, added, 10 changes
        // Polled because the element may join the lecture slightly after the last progress line
        // arrives.
        QTRY_COMPARE(f.server.rtdbFinished(17).value("videos").toArray().size(), 1);
        QCOMPARE(f.server.rtdbFinished(17)["videos"][0]["name"]["en"].toString(), "Lesson");

        post("teacher/courses/create", {{"name_en", "Algebra"}, {"name_ar", "الجبر"}}, "intro_video", "intro2.mp4");
        // The intro entry appears under the teacher's id, 201, and not under the new course, so
        // the watch opened before the course existed sees it.
        QTRY_VERIFY_WITH_TIMEOUT(introSeen.lines.size() >= 2 && introSeen.lines.last().endsWith(" 100.00"), 10000);
        QVERIFY(introSeen.lines.at(1).contains("intro2.mp4"));
    }
};

// Supplies main() with an application object, whose event loop the network calls and the QTRY
// waits depend on.
QTEST_MAIN(TestRealtimeDatabase)
#include "tst_realtimedatabase.moc"
