#include "Await.h"
#include "DevServerProcess.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QtTest>

namespace {
// One finished reply, copied out of the QNetworkReply so that it stays usable after the reply is
// deleted. get() fills status, error and json; call() fills body and type as well.
struct Result
{
    // Stays 0 when no HTTP status line arrived, as with a dropped connection, because the missing
    // attribute converts to 0.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Empty when the body is not a JSON object, so a lookup in it yields an undefined value
    // instead of failing.
    QJsonObject json;
    // The raw bytes, for replies that are not JSON, such as the clip and the PDF. A Result from
    // get() leaves it empty.
    QByteArray body;
    QByteArray type;

    // Gives an empty object when "data" is a string or an array. Tests of such endpoints, like
    // user/my_wallet or order/my_orders, therefore read json.value("data") themselves.
    QJsonObject data() const { return json.value("data").toObject(); }
};

// Favourites, cart and wallet belong to the user behind this token, so call() sends it with each
// request to keep a test on one account.
const QByteArray kStudent = "Bearer student-token-101";

// The ids in list order, as text so that they can be put straight into a path. An id that is
// missing or sent as a string becomes "0", since toInteger() converts numbers and does not parse
// text.
QStringList ids(const QJsonArray &list)
{
    QStringList out;
    for (const QJsonValue &v : list)
        out << QString::number(v.toObject().value("id").toInteger());
    return out;
}
}

// The stand-in itself: the start-up endpoints and the control interface the
// other tests rely on.
class TestDevServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // When this fails, Qt Test runs none of the test functions, so they may take a running server
    // for granted.
    void initTestCase() { QVERIFY2(m_server.start(), "the stand-in did not start (PEXA_DEVSERVER)"); }
    // Qt Test calls this before each data row too, not just before each function. The fixed
    // figures below, such as a wallet of 25.000 or a log of one entry, depend on it.
    void init() { QVERIFY(m_server.reset()); }

    void startupEndpointsAnswerWithTheEnvelope_data()
    {
        QTest::addColumn<QString>("path");
        // One of the words the test derives from the JSON type of "data": object, array or string.
        // Null, numbers and booleans come out as "other", which no row expects.
        QTest::addColumn<QString>("dataKind");
        QTest::newRow("live check") << "version/is_live?version=28.1.8&system=windows"
                                    << "object";
        QTest::newRow("version record") << "version?system=windows&number=28.1.8"
                                        << "object";
        QTest::newRow("device number") << "generate_device_number"
                                       << "string";
        QTest::newRow("phone numbers") << "phone_numbers?device_number=DEV-000001"
                                       << "object";
        QTest::newRow("category tree") << "sections"
                                       << "array";
    }

    void startupEndpointsAnswerWithTheEnvelope()
    {
        QFETCH(QString, path);
        QFETCH(QString, dataKind);
        const Result r = PEXA_AWAIT(get(path));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json.value("success"), QJsonValue(true));
        const QJsonValue data = r.json.value("data");
        QCOMPARE(data.isObject()   ? "object"
                 : data.isArray()  ? "array"
                 : data.isString() ? "string"
                                   : "other",
                 dataKind);
    }

    // The comparison is exact, including the end of the address, because paths are appended to
    // restRoot() without a separator.
    void liveLinkPointsBackAtTheStandIn()
    {
        const Result r = PEXA_AWAIT(get(QStringLiteral("version/is_live")));
        QCOMPARE(r.json.value("data")["live_link"].toString(), m_server.restRoot());
    }

    void deviceNumbersAreNew()
    {
        const QString a = PEXA_AWAIT(get(QStringLiteral("generate_device_number"))).json.value("data").toString();
        const QString b = PEXA_AWAIT(get(QStringLiteral("generate_device_number"))).json.value("data").toString();
        QVERIFY(!a.isEmpty());
        QVERIFY(a != b);
    }

    // With "times" at 2, the first two requests get the scripted 500 and the third gets the normal
    // 200 again. The third request shows that a used-up script leaves the endpoint working.
    void scriptedStatusBodyAndCount()
    {
        QVERIFY(m_server.script({{"path", "sections"},
                                 {"status", 500},
                                 {"body", QJsonObject{{"success", false}, {"message", "boom"}}},
                                 {"times", 2}}));
        QCOMPARE(PEXA_AWAIT(get(QStringLiteral("sections"))).status, 500);
        const Result second = PEXA_AWAIT(get(QStringLiteral("sections")));
        QCOMPARE(second.status, 500);
        QCOMPARE(second.json.value("message").toString(), QStringLiteral("boom"));
        QCOMPARE(PEXA_AWAIT(get(QStringLiteral("sections"))).status, 200); // the script is used up
    }

    void scriptedDropAndDelay()
    {
        // The HTTP client resends a request once when its connection closes
        // before any reply, so a drop answers every request it sees.
        QVERIFY(m_server.script({{"path", "version"}, {"drop", true}, {"times", -1}}));
        const Result dropped = PEXA_AWAIT(get(QStringLiteral("version")));
        QCOMPARE(dropped.status, 0);
        QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
        // A count of -1 is never used up, so the drop has to be cleared before the same path is
        // scripted again with a delay.
        QVERIFY(m_server.reset());

        QVERIFY(m_server.script(
            {{"path", "version"}, {"delay_ms", 300}, {"status", 200}, {"body", QJsonObject{{"success", true}}}}));
        QElapsedTimer t;
        t.start();
        QCOMPARE(PEXA_AWAIT(get(QStringLiteral("version"))).status, 200);
        // Allows 50 ms less than the scripted 300, so that timer coarseness does not fail the test
        // while an undelayed reply still does.
        QVERIFY(t.elapsed() >= 250);
    }

    void pathParameters_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // The expected "data" object as JSON text. It is empty for the 404 rows, where the test
        // checks the status alone.
        QTest::addColumn<QString>("json");
        QTest::newRow("two parameters") << "echo/course/7" << 200 << R"({"params":{"id":"7","kind":"course"}})";
        // This path would also fit the two-parameter pattern, which would answer with kind "fixed"
        // and id "path". The expected body shows that the literal route is chosen first.
        QTest::newRow("exact path wins") << "echo/fixed/path" << 200 << R"({"fixed":true})";
        QTest::newRow("empty segment") << "echo/course/" << 404 << QString();
        QTest::newRow("extra segment") << "echo/course/7/8" << 404 << QString();
    }

    void pathParameters()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, json);
        const Result r = PEXA_AWAIT(get(path));
        QCOMPARE(r.status, status);
        if (!json.isEmpty())
            QCOMPARE(r.json.value("data").toObject(), QJsonDocument::fromJson(json.toUtf8()).object());
    }

    void requestsAreRecorded()
    {
        // Built by hand instead of through call(), so that the method, query, headers and body
        // compared below are set right here.
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(m_server.restRoot() + QStringLiteral("sections?x=1")));
        req.setRawHeader("locale", "en");
        req.setRawHeader("Content-Type", "application/json");
        QNetworkReply *reply = nam.post(req, QByteArrayLiteral("{\"a\":1}"));
        // Connecting after post() misses nothing: finished() is emitted from the event loop, which
        // does not run again until wait().
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait());
        reply->deleteLater();
        const QJsonArray log = m_server.requests();
        // Exactly one entry: the reset in init() has emptied the log, and neither that reset nor
        // this fetch shows up as a request.
        QCOMPARE(log.size(), 1);
        const QJsonObject entry = log.first().toObject();
        QCOMPARE(entry.value("method").toString(), QStringLiteral("POST"));
        QCOMPARE(entry.value("path").toString(), QStringLiteral("sections"));
        // The log splits the address: the path comes without the REST root, and the query without
        // its question mark.
        QCOMPARE(entry.value("query").toString(), QStringLiteral("x=1"));
        QCOMPARE(entry.value("headers")["locale"].toString(), QStringLiteral("en"));
        QCOMPARE(entry.value("body").toString(), QStringLiteral("{\"a\":1}"));
    }

    // A picture named in a reply is one the stand-in serves, never an address the client would
    // resolve against its own files.
    // A multipart body is logged as its fields and its files' names and sizes, whatever its size;
    // one above 64 MB is read off the socket in chunks by the stand-in's own reader.
    void multipartBodiesAreCountedNotKept_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sparse");
        QTest::newRow("small, boundary-like bytes") << qint64(3001) << false;
        QTest::newRow("above 64 MB, sparse") << qint64(70) * 1024 * 1024 << true;
        // 64 MB is 67108864 bytes, so with 4099 more this file has 67112963. It is just over the
        // limit and does not end on a round block size.
        QTest::newRow("above 64 MB, boundary-like bytes") << qint64(64) * 1024 * 1024 + 4099 << false;
    }

    void multipartBodiesAreCountedNotKept()
    {
        QFETCH(qint64, size);
        QFETCH(bool, sparse);
        QTemporaryDir dir;
        const QString path = dir.filePath("lesson.mp4");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (sparse) {
            // Extending the file by resize() gives it its length without writing 70 MB; the bytes
            // read back as zeros.
            QVERIFY(file.resize(size));
        } else {
            // Line breaks and dashes, as a boundary line starts, across every chunk edge.
            const QByteArray pattern = QByteArray("\r\n--\r\n-").repeated(1 << 16);
            // The last write is cut to what is left. For 3001 bytes that is a single short write;
            // for 67112963 it is 146 full ones and a last one of 135171.
            for (qint64 left = size; left > 0; left -= pattern.size())
                file.write(pattern.left(int(std::min<qint64>(left, pattern.size()))));
        }
        // Closing flushes the buffered data; the upload opens the file again by its path and must
        // find its full size.
        file.close();
        // The address and path are parameters, not captures: a coroutine keeps its parameters in
        // its own frame, while captures stay in the lambda object, which may be gone when the
        // coroutine resumes.
        const Result r = PEXA_AWAIT([](QString url, QString path) -> QCoro::Task<Result> {
            QNetworkAccessManager nam;
            QNetworkRequest req{QUrl(url)};
            // A course element is created by a teacher, so this request carries a teacher's token
            // and does not go through call(), which would send the student's.
            req.setRawHeader("Authorization", "Bearer teacher-token-201");
            auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            // The two text fields go in before the file. The log keeps the order of the parts, and
            // the checks below find them at indexes 0, 1 and 2.
            for (const auto &[name, value] : {std::pair{"class_id", "7"}, {"name_en", "Lesson one"}}) {
                QHttpPart part;
                part.setHeader(QNetworkRequest::ContentDispositionHeader,
                               QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(name)));
                part.setBody(value);
                multi->append(part);
            }
            QHttpPart video;
            video.setHeader(QNetworkRequest::ContentDispositionHeader,
                            QStringLiteral("form-data; name=\"video\"; filename=\"lesson.mp4\""));
            video.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("video/mp4"));
            // Owned by the multipart object, so the file stays open for as long as the upload may
            // read from it. setBodyDevice() does not take ownership, and it needs a device that is
            // already open.
            auto *device = new QFile(path, multi);
            device->open(QIODevice::ReadOnly);
            video.setBodyDevice(device);
            multi->append(video);
            QNetworkReply *reply = co_await nam.post(req, multi);
            // The upload has finished here, so the multipart object can pass to the reply and be
            // deleted along with it. Deleting it any earlier would pull the body out from under
            // the request.
            multi->setParent(reply);
            Result out;
            out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            out.body = reply->readAll();
            out.json = QJsonDocument::fromJson(out.body).object();
            reply->deleteLater();
            co_return out;
        }(m_server.restRoot() + "teacher/courses/elements/create", path));
        QCOMPARE(r.status, 200);
        // The endpoint read the same fields.
        QCOMPARE(r.data().value("name_en").toString(), QString("Lesson one"));
        // The endpoint names a received file by its name and byte count, for example
        // file:lesson.mp4:3001 in the first row, so a body cut short would show here.
        QCOMPARE(r.data().value("video").toString(), QStringLiteral("file:lesson.mp4:%1").arg(size));
        const QJsonArray log = m_server.requests();
        const QJsonObject entry = log.last().toObject();
        const QJsonArray parts = entry.value("parts").toArray();
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].toObject().value("value").toString(), QString("7"));
        QCOMPARE(parts[1].toObject().value("name").toString(), QString("name_en"));
        const QJsonObject video = parts[2].toObject();
        QCOMPARE(video.value("filename").toString(), QString("lesson.mp4"));
        QCOMPARE(video.value("contentType").toString(), QString("video/mp4"));
        QCOMPARE(video.value("bytes").toInteger(), size);
        // A text part is logged with its value, a file part with its byte count instead. Keeping
        // contents here would put up to 70 MB into the log.
        QVERIFY(!video.contains("value"));
        QVERIFY(entry.value("body").toString().size() < 1024); // the outline, never the file
    }

    void everyPictureResolves_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("home") << "home";
        QTest::newRow("teacher list") << "teachers";
        QTest::newRow("teacher profile with logos") << "teachers/205";
        QTest::newRow("teacher profile") << "teachers/201";
        QTest::newRow("search") << "home_search?key=a";
        QTest::newRow("course list") << "courses?limit=25&offset=0";
        QTest::newRow("package list") << "packages?limit=25&offset=0";
        QTest::newRow("course page") << "course/1";
        QTest::newRow("lecture page") << "lecture/111";
    }
    // Walks the whole reply for picture names instead of checking known fields, so a picture in a
    // field added later is checked too.
    void everyPictureResolves()
    {
        QFETCH(QString, path);
        const Result r = PEXA_AWAIT(get(path));
        QCOMPARE(r.status, 200);
        QStringList pictures;
        collectPictures(r.json.value("data"), pictures);
        // Without this, a reply with no pictures would pass by skipping the loop.
        QVERIFY(!pictures.isEmpty());
        pictures.removeDuplicates();
        for (const QString &url : std::as_const(pictures)) {
            QVERIFY2(url.startsWith(m_server.restRoot()), qPrintable(url));
            // get() puts the REST root in front, so it is cut off here. The prefix check above
            // makes sure that what is cut is that root.
            QCOMPARE(PEXA_AWAIT(get(url.mid(m_server.restRoot().size()))).status, 200);
        }
    }

    // ---- the state of a run ----

    // Every course of the feed opens, and so does every sub-course and lecture its page lists;
    // a lecture's video page plays a real clip and its note is a PDF.
    void everyFeedCourseIsServedToTheLecture()
    {
        const Result home = PEXA_AWAIT(call("GET", "home", {}, "en"));
        const QStringList courses = ids(home.data().value("courses").toArray());
        QCOMPARE(courses.size(), 4);
        int lectures = 0;
        // Goes down three levels: course, its sub-courses, their lectures. The lecture ids come
        // from the "classes" of the course page, while the sub-course page is only checked for
        // success.
        for (const QString &id : courses) {
            const Result c = PEXA_AWAIT(call("GET", "course/" + id));
            QVERIFY2(c.json.value("success").toBool(), qPrintable(id));
            const QJsonArray subs = c.data().value("sub_courses").toArray();
            QVERIFY2(!subs.isEmpty(), qPrintable(id));
            for (const QJsonValue &sub : subs) {
                const QString subId = QString::number(sub.toObject().value("id").toInteger());
                const Result page = PEXA_AWAIT(call("GET", "lectures_by_sub_course_id/" + subId));
                QVERIFY2(page.json.value("success").toBool(), qPrintable(subId));
                for (const QJsonValue &row : sub.toObject().value("classes").toArray()) {
                    const QString lectureId = QString::number(row.toObject().value("id").toInteger());
                    const Result l = PEXA_AWAIT(call("GET", "lecture/" + lectureId));
                    QVERIFY2(l.json.value("success").toBool(), qPrintable(lectureId));
                    // Guards against a handler that answers with the same lecture whatever id is
                    // asked for.
                    QCOMPARE(l.data().value("lecture").toObject().value("id").toInteger(), lectureId.toLongLong());
                    ++lectures;
                }
            }
        }
        // An empty "classes" list would pass the loops unnoticed; the minimum makes sure that
        // lectures were really opened.
        QVERIFY(lectures >= 8);

        const Result l = PEXA_AWAIT(call("GET", "lecture/31011"));
        const QString video = l.data().value("videos").toArray().first().toObject().value("url").toString();
        QVERIFY2(video.startsWith(m_server.restRoot()), qPrintable(video));
        const Result player = PEXA_AWAIT(call("GET", video.mid(m_server.restRoot().size())));
        QCOMPARE(player.status, 200);
        // The player page names its clip relative to itself, so the clip is fetched below by its
        // own path under the REST root.
        QVERIFY(player.body.contains("../clip/demo.webm"));
        const Result clip = PEXA_AWAIT(call("GET", "host/clip/demo.webm"));
        QCOMPARE(clip.status, 200);
        QVERIFY(clip.body.startsWith("\x1A\x45\xDF\xA3")); // a Matroska/WebM file
        const QString note = l.data().value("notes").toArray().first().toObject().value("url").toString();
        const Result pdf = PEXA_AWAIT(call("GET", note.mid(m_server.restRoot().size())));
        QVERIFY(pdf.body.startsWith("%PDF-"));
    }

    // Added, shown with its price, removed; the badge follows everywhere.
    void theCartKeepsWhatWasAdded()
    {
        // Shows that the run starts with an empty cart, which the count of 1 after the first add
        // depends on.
        QCOMPARE(PEXA_AWAIT(call("GET", "carts")).data().value("courses").toArray().size(), 0);
        const Result added = PEXA_AWAIT(call("POST", "cart/add", R"({"type":"Course","id":303})"));
        QVERIFY(added.json.value("success").toBool());
        QCOMPARE(added.data().value("cart_count").toInt(), 1);
        const Result cart = PEXA_AWAIT(call("GET", "carts", {}, "en"));
        const QJsonArray courses = cart.data().value("courses").toArray();
        QCOMPARE(ids(courses), QStringList{"303"});
        QCOMPARE(courses.first().toObject().value("name")["en"].toString(), QString("General Anatomy"));
        QCOMPARE(cart.data().value("sub_total").toString(), QString("12.500"));
        QCOMPARE(cart.data().value("total").toString(), QString("12.500"));
        // The same fact is read from four replies: the add itself, the course page, the home feed
        // and the wallet. A handler that kept its own count would disagree here.
        QCOMPARE(PEXA_AWAIT(call("GET", "course/303")).data().value("in_cart").toInt(), 1);
        QCOMPARE(PEXA_AWAIT(call("GET", "home")).data().value("cart_count").toInt(), 1);
        QCOMPARE(PEXA_AWAIT(call("GET", "wallets/balance")).data().value("cart_count").toInt(), 1);
        // The discount of 302 is the cart's too.
        PEXA_AWAIT(call("POST", "cart/add", R"({"type":"Course","id":302})"));
        const Result both = PEXA_AWAIT(call("GET", "carts"));
        // Two courses at 12.500 make 25.000; the discount of 2.500 comes off the total, not the
        // sub-total, leaving 22.500. Amounts are compared as text, so the three decimals count
        // too.
        QCOMPARE(both.data().value("sub_total").toString(), QString("25.000"));
        QCOMPARE(both.data().value("discount").toString(), QString("2.500"));
        QCOMPARE(both.data().value("total").toString(), QString("22.500"));

        QVERIFY(
            PEXA_AWAIT(call("POST", "cart/remove", R"({"type":"Course","id":303})")).json.value("success").toBool());
        // Removing 303 must leave 302 in place, so the test checks the remaining id and not just
        // the count.
        QCOMPARE(ids(PEXA_AWAIT(call("GET", "carts")).data().value("courses").toArray()), QStringList{"302"});
        QCOMPARE(PEXA_AWAIT(call("GET", "course/303")).data().value("in_cart").toInt(), 0);
    }

    // A paid order leaves the cart and is bought: subscriptions, the course page, billing and
    // the home show it; the wallet pays its part. Paid on the gateway page, or at once when the
    // balance covers it.
    void aPaidOrderIsBought_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("on the gateway page") << "0" << false;
        QTest::newRow("covered by the balance") << "18" << true;
    }
    void aPaidOrderIsBought()
    {
        // One body serves both ways of paying: the atOnce column decides whether a payment link is
        // expected and whether the gateway steps run.
        QFETCH(QString, balance);
        QFETCH(bool, atOnce);
        PEXA_AWAIT(call("POST", "cart/add", R"({"type":"Course","id":301})"));
        const Result order = PEXA_AWAIT(
            call("POST", "order/create",
                 QStringLiteral(R"({"coins":"0","balance":%1,"payment_method":"card"})").arg(balance).toUtf8()));
        const QString link = order.data().value("payment_link").toString();
        QCOMPARE(link.isEmpty(), atOnce);
        if (!atOnce) {
            // Not paid until the page says so.
            QCOMPARE(PEXA_AWAIT(call("GET", "carts")).data().value("courses").toArray().size(), 1);
            // Only the host, port and path of the link are kept, and the "completed" step is
            // appended to the path. The result starts with "http", so call() uses it as it stands
            // instead of adding the REST root.
            const QUrl page(link);
            const Result done = PEXA_AWAIT(call(
                "GET",
                QStringLiteral("http://%1:%2%3/payment/completed").arg(page.host()).arg(page.port()).arg(page.path())));
            QCOMPARE(done.status, 200);
        }
        QCOMPARE(PEXA_AWAIT(call("GET", "carts")).data().value("courses").toArray().size(), 0);
        QCOMPARE(PEXA_AWAIT(call("GET", "home")).data().value("cart_count").toInt(), 0);
        QVERIFY(ids(PEXA_AWAIT(call("GET", "my_subscriptions")).data().value("courses").toArray()).contains("301"));
        QCOMPARE(PEXA_AWAIT(call("GET", "course/301")).data().value("is_purchased").toInt(), 1);
        const QJsonArray mine = PEXA_AWAIT(call("GET", "home")).data().value("my_subscriptions").toArray();
        QVERIFY(!mine.isEmpty());
        QCOMPARE(mine.first().toObject().value("model_id").toInteger(), 301);
        const QJsonObject billed =
            PEXA_AWAIT(call("GET", "order/my_orders", {}, "en")).json.value("data").toArray().first().toObject();
        // Ties the billing entry to this very order; the name alone would also match an older
        // purchase of the same course.
        QCOMPARE(billed.value("id").toInteger(), order.data().value("order_ids").toArray().first().toInteger());
        QCOMPARE(billed.value("name").toString(), QString("Mathematics 1 for Engineers"));
        // The wallet, the drawer's short profile and the checkout agree.
        const QString left = atOnce ? "7.000" : "25.000";
        QCOMPARE(PEXA_AWAIT(call("GET", "user/my_wallet")).json.value("data").toString(), left);
        QCOMPARE(PEXA_AWAIT(call("GET", "wallets/balance")).data().value("current_balance").toString(), left);
        // Compared as numbers because the short profile sends the balance as a JSON number, while
        // the two replies above send it as text with three decimals.
        QCOMPARE(PEXA_AWAIT(call("GET", "user/my_profile_short")).data().value("balance").toDouble(), left.toDouble());
    }

    // A top-up on the payment page raises the balance once the page says "completed".
    void aTopUpIsCreditedWhenPaid()
    {
        const Result top = PEXA_AWAIT(call("POST", "order/balance", R"({"balance":"15"})"));
        const QUrl link(top.data().value("payment_link").toString());
        QVERIFY(link.isValid());
        // Creating the top-up must not credit anything yet; the 15 arrives with the visit below,
        // taking 25.000 to 40.000.
        QCOMPARE(PEXA_AWAIT(call("GET", "user/my_wallet")).json.value("data").toString(), QString("25.000"));
        const Result done = PEXA_AWAIT(
            call("GET", QStringLiteral("http://%1:%2%3/completed").arg(link.host()).arg(link.port()).arg(link.path())));
        QCOMPARE(done.status, 200);
        QCOMPARE(PEXA_AWAIT(call("GET", "user/my_wallet")).json.value("data").toString(), QString("40.000"));
        QCOMPARE(PEXA_AWAIT(call("GET", "wallets/balance")).data().value("current_balance").toString(),
                 QString("40.000"));
        // A second visit pays nothing more.
        PEXA_AWAIT(
            call("GET", QStringLiteral("http://%1:%2%3/completed").arg(link.host()).arg(link.port()).arg(link.path())));
        // A credit repeated for each visit would show 55.000 here.
        QCOMPARE(PEXA_AWAIT(call("GET", "user/my_wallet")).json.value("data").toString(), QString("40.000"));
        QCOMPARE(PEXA_AWAIT(call("GET", "user/my_coins")).data().value("coins").toInt(),
                 PEXA_AWAIT(call("GET", "wallets/coins_list")).data().value("current_coins").toInt());
    }

    // An online class join: what the balance and coins sent cover of the
    // class's 12.500 decides between a payment link and a join at once.
    void aCoveredJoinTakesTheBalance_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("walletAfter");
        // In the four rows the wallet starts at 25.000 and changes only when the join goes through
        // at once: 25.000 less 12.500 leaves 12.500. With 5 sent, a link is still needed and the 5
        // is not taken yet. With 30, more than the wallet holds, the join is refused and nothing
        // is taken.
        QTest::newRow("nothing sent") << QByteArray(R"({"active_class_id":441,"method":"myfatoora"})") << true << true
                                      << "25.000";
        QTest::newRow("part of it") << QByteArray(R"({"active_class_id":441,"balance":"5","method":"myfatoora"})")
                                    << true << true << "25.000";
        QTest::newRow("the balance covers it")
            << QByteArray(R"({"active_class_id":441,"balance":"12.5","method":"myfatoora"})") << true << false
            << "12.500";
        QTest::newRow("more than the wallet holds")
            << QByteArray(R"({"active_class_id":441,"balance":"30","method":"myfatoora"})") << false << false
            << "25.000";
    }
    void aCoveredJoinTakesTheBalance()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, succeeds);
        QFETCH(bool, linked);
        QFETCH(QString, walletAfter);
        const Result join = PEXA_AWAIT(call("POST", "active_classes/join", body));
        QCOMPARE(join.json.value("success").toBool(), succeeds);
        // Checked for accepted joins only; a refused one has no payment to make, at once or by
        // link.
        if (succeeds)
            QCOMPARE(join.data().value("payment_link").toString().isEmpty(), !linked);
        QCOMPARE(PEXA_AWAIT(call("GET", "user/my_wallet")).json.value("data").toString(), walletAfter);
    }

    // A mark flips both ways and stays; each user keeps their own.
    void favouritesStay()
    {
        // The outer lambda captures this, but the coroutine inside takes it as a parameter. The
        // inner lambda object is gone once the task is returned, so anything captured there would
        // dangle after the first suspension.
        const auto courses = [this] {
            return [](TestDevServer *t) -> QCoro::Task<QStringList> {
                const Result r = co_await t->call("GET", "favorites");
                co_return ids(r.data().value("courses").toArray());
            }(this);
        };
        QVERIFY(!PEXA_AWAIT(courses()).contains("303"));
        PEXA_AWAIT(call("POST", "favorites", R"({"type":"course","id":"303"})"));
        QVERIFY(PEXA_AWAIT(courses()).contains("303"));
        // The same request as the one that set the mark: the endpoint takes no on or off value, so
        // sending it twice brings back the start state.
        PEXA_AWAIT(call("POST", "favorites", R"({"type":"course","id":"303"})"));
        QVERIFY(!PEXA_AWAIT(courses()).contains("303"));
        // This GET changes state. One call leaves the teacher list empty, so teacher 7 is the only
        // one that can be followed at the start of a run.
        const Result unfollow = PEXA_AWAIT(call("GET", "teachers/follow/7"));
        QCOMPARE(unfollow.data().value("is_following").toInt(), 0);
        QCOMPARE(PEXA_AWAIT(call("GET", "favorites")).data().value("teachers").toArray().size(), 0);
    }

    // The plan, installment and branch names come in the asked language.
    void demoTextsInBothLanguages_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void demoTextsInBothLanguages()
    {
        QFETCH(QString, locale);
        // The plan and the pickup branches are read for a cart that holds a course, not for an
        // empty one.
        PEXA_AWAIT(call("POST", "cart/add", R"({"type":"Course","id":303})"));
        const Result plan = PEXA_AWAIT(call("GET", "installments", {}, locale.toUtf8()));
        const QString option =
            plan.data().value("installment_options").toArray().first().toObject().value("name").toString();
        const QString first = plan.data().value("installments").toArray().first().toObject().value("name").toString();
        const QString branch = PEXA_AWAIT(call("GET", "carts", {}, locale.toUtf8()))
                                   .data()
                                   .value("pickup_locations")
                                   .toArray()
                                   .first()
                                   .toObject()
                                   .value("name")
                                   .toString();
        QCOMPARE(plan.data().value("can_friend_coupon").toInt(), 1);
        // Matches a single character from U+0600 to U+06FF. One is enough for the Arabic row,
        // while the English row allows none.
        static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        for (const QString &text : {option, first, branch}) {
            // An empty text contains no Arabic and would pass the English row, so it is ruled out
            // first.
            QVERIFY2(!text.isEmpty(), qPrintable(text));
            QCOMPARE(arabic.match(text).hasMatch(), locale == "ar");
        }
    }

private:
    static void collectPictures(const QJsonValue &v, QStringList &out)
    {
        // The extension must end the string, so an address with a query after it is not collected.
        // A bare file name is collected, and then fails the caller's check for the server's own
        // address.
        static const QRegularExpression picture(QStringLiteral("\\.(png|jpe?g|gif|webp|svg)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        // Arrays and objects are searched to any depth, and matches are added to out in the order
        // met, duplicates included. Numbers, booleans and null are passed over.
        if (v.isArray())
            for (const QJsonValue &e : v.toArray())
                collectPictures(e, out);
        else if (v.isObject())
            for (const QJsonValue &e : v.toObject())
                collectPictures(e, out);
        else if (v.isString() && picture.match(v.toString()).hasMatch())
            out << v.toString();
    }

    // A request as the signed-in student sends it (an address of its own, or a path below the REST root).
    QCoro::Task<Result> call(QByteArray method, QString path, QByteArray body = {}, QByteArray locale = "en")
    {
        // The lambda captures nothing and gets its values as parameters, which are copied into the
        // coroutine frame. call() returns at the first suspension and its own locals end there, so
        // a capture or a reference to them would dangle.
        return [](QByteArray method, QString url, QByteArray body, QByteArray locale) -> QCoro::Task<Result> {
            QNetworkAccessManager nam;
            QNetworkRequest req{QUrl(url)};
            req.setRawHeader("Authorization", kStudent);
            req.setRawHeader("locale", locale);
            req.setRawHeader("Content-Type", "application/json");
            // Resumes when the reply has finished, whether it succeeded or failed; error and
            // status tell the two apart. The manager lives in the coroutine frame, so it outlasts
            // the request.
            QNetworkReply *reply = co_await nam.sendCustomRequest(req, method, body);
            Result r;
            r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.error = reply->error();
            r.body = reply->readAll();
            r.type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            r.json = QJsonDocument::fromJson(r.body).object();
            // Comes after the last read from the reply, whose contents have been copied into r by
            // then.
            reply->deleteLater();
            co_return r;
        }(method, path.startsWith("http") ? path : m_server.restRoot() + path, body, locale);
    }

    // A plain request with no token, locale or content type, for endpoints that answer before
    // sign-in. The full address is built before the coroutine starts, so the reference to path is
    // not used after get() returns.
    QCoro::Task<Result> get(const QString &path)
    {
        return [](QString url) -> QCoro::Task<Result> {
            QNetworkAccessManager nam;
            QNetworkReply *reply = co_await nam.get(QNetworkRequest(QUrl(url)));
            Result r;
            r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.error = reply->error();
            r.json = QJsonDocument::fromJson(reply->readAll()).object();
            reply->deleteLater();
            co_return r;
        }(m_server.restRoot() + path);
    }

    // One process for all tests in the class, so whatever a test changes on it would carry over
    // without the reset in init().
    DevServerProcess m_server;
};

// Runs on a QCoreApplication, which gives the network code its event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestDevServer)
#include "tst_devserver.moc"
