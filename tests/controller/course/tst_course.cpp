/*
 * Drives the course controller through its public calls against a scripted local server and checks
 * what it then holds, sends and shows. The usual path is to load known records, set up the state
 * that a wrong result would disturb, script a reply, await the call, then compare the records, the
 * shared badge and current ids, the logged requests, the router and the overlay. Fixture, router,
 * overlay and registry are shared, so each row starts from a fresh set-up and a new controller. A
 * scripted reply has to be in place before the call that should receive it, and countdown tests
 * swap in the manual clock before they compute any expiry.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "models/UserModels.h"
#include "student/cart/CartController.h"
#include "student/cart/CartPages.h"
#include "student/home/HomePages.h"
#include "student/course/CourseController.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
// The reply wrapper that the scripted endpoints send. Data defaults to null, so a refusal carries
// a message and nothing to read, while a success carries an empty message.
QJsonObject envelope(bool success, const QJsonValue &data = QJsonValue::Null)
{
    return {{"success", success}, {"message", success ? "" : "Refused by the server"}, {"data", data}};
}

// Joins the in-cart marks in list order, for example "1,0". A missing mark shows as -1, so a field
// that was never set cannot pass for one that is 0. Services are held in the same record type as
// sub-courses, so it serves both lists.
QString flags(const QList<models::course_details::SubCourse> &list)
{
    QStringList out;
    for (const auto &s : list)
        out << QString::number(s.inCart.value_or(-1));
    return out.join(',');
}

// Reads the application clock, not the system one, so that under a manual clock the expiry stays
// an exact distance from the time the controller sees. The text is local time and drops fractions
// of a second.
QString expiryIn(qint64 seconds)
{
    return Clock::instance().now().toLocalTime().addSecs(seconds).toString("yyyy-MM-dd HH:mm:ss");
}

// With no expiry the key is left out altogether rather than sent as an empty string, which gives
// the package without a countdown.
QJsonObject package(int id, const QString &expiry = {})
{
    QJsonObject p{{"id", id}, {"name", QJsonObject{{"en", "Bundle"}, {"ar", "باقة"}}}, {"images", QJsonArray()}};
    if (!expiry.isEmpty())
        p.insert("expired_at", expiry);
    return p;
}
} // namespace

// Qt Test runs init() before and cleanup() after each data row, so rows of one test do not build
// on each other. A slot ending in _data fills the table for the slot of the same name, and QFETCH
// reads the columns by name and exact type.
class CourseTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Set anew by init() and cleared by cleanup(). The instance is handed to the registry and is
    // not deleted here.
    CourseController *c = nullptr;

    // A transport failure on every attempt.
    void scriptDrop(const QString &path)
    {
        // With times at -1 the drop does not wear off: later requests to the path fail too until
        // the server is reset. A test that goes on using the path must reset it, as
        // countdownsOnReloads() does.
        QVERIFY(f.server.script(QJsonObject{{"path", path}, {"drop", true}, {"times", -1}}));
    }
    // Scripts the next reply of `path`: "ok" leaves the stand-in's answer.
    void scriptReply(const QString &path, const QString &kind)
    {
        // QVERIFY returns from this helper only, so a script that could not be set is recorded as
        // a failure while the calling test runs on. Any other kind, "ok" included, scripts
        // nothing.
        if (kind == "refused")
            QVERIFY(f.script(path, envelope(false)));
        else if (kind == "none")
            QVERIFY(f.script(path, envelope(false), 411)); // a status the client handles: no reply
        else if (kind == "error")
            scriptDrop(path);
    }
    // Seconds left on package i, or -1 when it has no countdown, which keeps that case apart from
    // 0, a countdown that has run out. The index must lie inside the list.
    qint64 remaining(int i) const { return c->packages().at(i).remainingTime.value_or(-1s).count(); }

private Q_SLOTS:
    // One server serves the whole run. If it cannot start, Qt Test skips all the test functions,
    // since none could get a reply.
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        // The fixture comes first because the steps below build on it, and the controller comes
        // last so that it starts with the device number, the category ids and the signed-in user
        // in place. The ids 1, 11 and 111 reappear in the query checked by coursePages(), and the
        // device number in the one checked by loads().
        QVERIFY(f.init());
        constans().setDeviceNumber("DEV-000042");
        constans().sectionData.id = 1;
        constans().unvData.id = 11;
        constans().subjectData.id = 111;
        f.signIn();
        Router::instance().setHome(QUrl("qrc:/test/home.qml")); // pages pushed here can go back
        c = ControllerRegistry::instance().put(new CourseController);
    }
    void cleanup()
    {
        // Cleared before the fixture is taken down, so that no stale pointer is left for the next
        // row.
        c = nullptr;
        f.cleanup();
    }

    // Each load × each kind of reply: what is held afterwards.
    void loads_data()
    {
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("reply");
        // Three loads times four replies give twelve rows, with names such as "lecture, refused".
        for (const char *load : {"course", "subcourse", "lecture"})
            for (const char *reply : {"ok", "refused", "none", "error"})
                QTest::addRow("%s, %s", load, reply) << load << reply;
    }
    void loads()
    {
        QFETCH(QString, load);
        QFETCH(QString, reply);
        // Something loaded before, then the badge moved on.
        PEXA_AWAIT(c->getCourseDetails(2));
        // The earlier records have ids that differ from those requested below, and the badge and
        // current ids get values no reply contains. Afterwards 8 and 99 prove that a failed load
        // left them alone, and any other value shows who wrote it.
        PEXA_AWAIT(c->getSubCourseDetails(21));
        PEXA_AWAIT(c->getLectureDetails(211));
        constans().setCartCount(8);
        constans().setCurrentCourseId(99);
        constans().setCurrentSubCourseId(99);
        constans().setCurrentLectureId(99);

        const QString path = load == "course"      ? "course/4"
                             : load == "subcourse" ? "lectures_by_sub_course_id/42"
                                                   : "lecture/421";
        scriptReply(path, reply);
        // Raised by hand so that the check below proves the load lowers the flag on each path,
        // failures included, and not merely that it was never raised.
        c->setIsLoading(true);
        bool result = false;
        // Wraps the three calls in one task type so that thrownBy() can run any of them. The
        // lambda captures locals by reference, so it has to stay a named variable that lives until
        // the task is done. Only the course load returns a value; for the others result stays
        // false and is not checked.
        auto run = [&]() -> QCoro::Task<> {
            if (load == "course") {
                auto t = c->getCourseDetails(4);
                result = co_await std::move(t);
            } else if (load == "subcourse") {
                auto t = c->getSubCourseDetails(42);
                co_await std::move(t);
            } else {
                auto t = c->getLectureDetails(421);
                co_await std::move(t);
            }
        };
        // The text of the exception, empty when none came out. With "error", the sub-course and
        // lecture loads must throw, while the course load must return normally.
        const QString error = thrownBy(run());
        const bool taken = reply == "ok";
        // A failed course read is told on the page (courseFailure), not thrown.
        QCOMPARE(error.isEmpty(), reply != "error" || load == "course");
        QVERIFY(!c->isLoading());
        QVERIFY(!c->lectureLoading());
        // The stand-in's badge is this run's cart, empty here.
        QCOMPARE(constans().cartCount(), taken ? 0 : 8);
        if (load == "course") {
            // A status that the client handles itself, "none", also drops the held course and
            // returns false, but leaves courseFailure() empty. A refusal and a transport error
            // both fill it.
            QCOMPARE(result, taken);
            // Another course's failed read drops the held one: no page shows course 2 as 4.
            QCOMPARE(c->courseDetails().id.value_or(0), taken ? 4 : 0);
            QCOMPARE(c->courseFailure().isEmpty(), taken || reply == "none");
            QCOMPARE(constans().currentCourseId(), taken ? 4 : 99);
            const QString query = f.requestsTo("course/4").last().toObject().value("query").toString();
            QCOMPARE(query, "device_number=DEV-000042&auto_intro=0&system=Windows");
        } else if (load == "subcourse") {
            // Unlike the course, a failed sub-course or lecture load keeps the earlier record: 21
            // stays when 42 fails, and 211 when 421 fails. Success also moves the ids of the
            // parents, so lecture 421 sets course 4 and sub-course 42 as current.
            QCOMPARE(c->subCourseDetails().subCourse.id.value_or(0), taken ? 42 : 21);
            QCOMPARE(constans().currentCourseId(), taken ? 4 : 99);
            QCOMPARE(constans().currentSubCourseId(), taken ? 42 : 99);
        } else {
            QCOMPARE(c->lectureData().lecture.id.value_or(0), taken ? 421 : 211);
            // Holds for both outcomes because the earlier lecture and the requested one each have
            // three videos.
            QCOMPARE(c->lectureData().videos.size(), 3);
            QCOMPARE(constans().currentLectureId(), taken ? 421 : 99);
            QCOMPARE(constans().currentCourseId(), taken ? 4 : 99);
            QCOMPARE(constans().currentSubCourseId(), taken ? 42 : 99);
        }
    }

    void lectureWithoutLoaderStillLowersTheFlag()
    {
        // Raised before the spy is attached, so this change is not counted. The single signal seen
        // afterwards is then the one that lowers the flag, and a loader raised in between would
        // add more.
        c->setIsLoading(true);
        QSignalSpy raised(c, &CourseController::isLoadingChanged);
        PEXA_AWAIT(c->getLectureDetails(311, false));
        QCOMPARE(raised.size(), 1); // only lowered
        QVERIFY(!c->isLoading());
    }

    void attendanceOptions_data()
    {
        // Only services with id 0 or -1 count as attendance options, and they keep the order of
        // the reply: 5, 0, 7, -1 gives 0, -1, while -1, 3, 0 gives -1, 0.
        QTest::addColumn<QList<int>>("services");
        QTest::addColumn<QList<int>>("options");
        QTest::newRow("5, 0, 7, -1") << QList<int>{5, 0, 7, -1} << QList<int>{0, -1};
        QTest::newRow("-1 before 0") << QList<int>{-1, 3, 0} << QList<int>{-1, 0};
        QTest::newRow("no attendance") << QList<int>{5, 7} << QList<int>{};
        QTest::newRow("no services") << QList<int>{} << QList<int>{};
    }
    void attendanceOptions()
    {
        QFETCH(QList<int>, services);
        QFETCH(QList<int>, options);
        // Leaves options from another course in place, so that the two rows expecting none show
        // the list is rebuilt on each load and not added to.
        PEXA_AWAIT(c->getCourseDetails(3)); // the stand-in's course has options
        QJsonArray list;
        for (int id : services)
            list.append(QJsonObject{{"id", id}, {"name", QJsonObject{{"en", "s"}, {"ar", "s"}}}});
        // A cut-down course whose services come from the row. The reply must be accepted, or the
        // list compared below would not come from it.
        QVERIFY(f.script(
            "course/5",
            envelope(true,
                     QJsonObject{{"id", 5}, {"services", list}, {"media", QJsonArray()}, {"show_copyright_js", ""}})));
        QVERIFY(PEXA_AWAIT(c->getCourseDetails(5)));
        QList<int> got;
        for (const auto &a : c->attendances())
            got << int(*a.id);
        QCOMPARE(got, options);
    }

    void seenIntroVideos_data()
    {
        // An invalid QVariant stands for no stored entry, which is a different case from a stored
        // empty string. Both must lead to a list holding just the loaded course.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("course");
        QTest::addColumn<QString>("after");
        QTest::newRow("seen already") << QVariant("[3,9]") << 9 << "[3,9]";
        QTest::newRow("a new course") << QVariant("[3,9]") << 12 << "[3,9,12]";
        QTest::newRow("empty entry") << QVariant("") << 4 << "[4]";
        QTest::newRow("no entry") << QVariant() << 4 << "[4]";
    }
    void seenIntroVideos()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, course);
        QFETCH(QString, after);
        // The entry has to be on disk before the course loads, since the load adds the course id
        // to it. Loading 12 over "[3,9]" gives "[3,9,12]", and loading 9 leaves the text as it
        // was.
        if (stored.isValid())
            f.storage().saveToDisk("seen_videos", stored);
        QVERIFY(PEXA_AWAIT(c->getCourseDetails(course)));
        QCOMPARE(f.storage().getFromDisk("seen_videos").toString(), after);
        // The list in memory is put into the same form as the stored text, so one expected string
        // checks both copies and their order.
        QStringList ids;
        for (int id : c->seenIntroVideos())
            ids << QString::number(id);
        QCOMPARE("[" + ids.join(',') + "]", after);
    }

    void openVideo_data()
    {
        // The report column holds the request body expected once the page closes; an empty object
        // means that no request may be sent. The first row's duration carries its own quotation
        // marks, which must be gone from the body.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QJsonObject>("report");
        const auto done = models::JsResult{1, "\"00:00:00\""}.toVariant();
        const auto part = models::JsResult{0, "00:06:10 of 00:15:00"}.toVariant();
        QTest::newRow("played to the end, quotes stripped")
            << 0 << true << done
            << QJsonObject{{"vimeo_duration", "00:00:00"}, {"video_id", 3111}, {"completed", 1}, {"seconds", 0}};
        QTest::newRow("part watched") << 0 << true << part
                                      << QJsonObject{{"vimeo_duration", "00:06:10 of 00:15:00"},
                                                     {"video_id", 3111},
                                                     {"completed", 0},
                                                     {"seconds", 0}};
        QTest::newRow("closed without a result") << 0 << true << QVariant() << QJsonObject();
        QTest::newRow("no video host address") << 1 << false << QVariant() << QJsonObject();
        QTest::newRow("not bought") << 2 << false << QVariant() << QJsonObject();
    }
    void openVideo()
    {
        QFETCH(int, index);
        QFETCH(bool, opens);
        QFETCH(QVariant, result);
        QFETCH(QJsonObject, report);
        PEXA_AWAIT(c->getCourseDetails(3));
        PEXA_AWAIT(c->getLectureDetails(311));
        PEXA_AWAIT(c->openVideoByIndex(index));
        // The index is recorded even when nothing opens. The video without a host address still
        // becomes the current one, while the video not bought, index 2, leaves no current video at
        // all.
        QCOMPARE(c->currentVideoIndex(), index);
        QCOMPARE(c->currentVideo().has_value(), index != 2);
        QCOMPARE(Router::instance().current(), opens ? QString(routes::videoWebViewWindows) : QString());
        if (!opens)
            return;
        // The await above ends while the page is still open, so its arguments can be read here.
        // Closing the page later is what delivers the result.
        const QVariantMap args = Router::instance().arguments();
        QCOMPARE(args.value("url").toString(), "https://player.example.invalid/video/3111");
        QCOMPARE(args.value("copyrightJs").toString(), "document.title = 'demo';");
        QCOMPARE(args.value("video").value<models::lecture_details::Video>().id.value_or(0), 3111);

        // Meanwhile the list was reloaded in another order: the reply finds the video by its id.
        auto moved = c->lectureData();
        // Reversing three videos moves the played one from position 0 to position 2. A reply
        // written back by the remembered index would hit the wrong video, which the last check of
        // this test would show.
        std::reverse(moved.videos.begin(), moved.videos.end());
        c->setLectureData(moved);
        Router::instance().back(result);
        if (report.isEmpty()) {
            // That no request was sent cannot be waited for as an event, so the test allows 100 ms
            // for a late one before it counts.
            QTest::qWait(100);
            QCOMPARE(f.requestsTo("video/change_watch_percentage").size(), 0);
            return;
        }
        // The report is sent after back() returns, and the list changes only when its reply
        // arrives, so both are polled. The checks that follow depend on this order: the percentage
        // is waited for first, then the url and the duration are read.
        QTRY_COMPARE(f.requestsTo("video/change_watch_percentage").size(), 1);
        QCOMPARE(f.lastBody("video/change_watch_percentage"), report);
        QTRY_COMPARE(c->lectureData().videos.at(2).watchPercentage.value_or(-1), report["completed"] == 1 ? 100 : 40);
        QCOMPARE(c->lectureData().videos.at(2).url.value_or(""), "https://player.example.invalid/video/3111?t=1");
        QCOMPARE(c->lectureData().videos.at(2).currentDuration, report["vimeo_duration"].toString());
        QCOMPARE(c->lectureData().videos.at(0).watchPercentage.value_or(-1), 0);
    }

    void noteReport_data()
    {
        // An empty body means no request is expected. The page number is sent only when the note
        // was left before its last page, and the note becomes watched only when the last page was
        // reached and the server accepted the report.
        QTest::addColumn<bool>("visitor");
        QTest::addColumn<bool>("lastPage");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("watched");
        QTest::newRow("last page") << false << true << "ok" << QJsonObject{{"note_id", 3111}} << true;
        QTest::newRow("page 4") << false << false << "ok" << QJsonObject{{"note_id", 3111}, {"page", 4}} << false;
        QTest::newRow("refused") << false << true << "refused" << QJsonObject{{"note_id", 3111}} << false;
        QTest::newRow("transport error") << false << true << "error" << QJsonObject{{"note_id", 3111}} << false;
        QTest::newRow("visitor") << true << true << "ok" << QJsonObject() << false;
    }
    void noteReport()
    {
        QFETCH(bool, visitor);
        QFETCH(bool, lastPage);
        QFETCH(QString, reply);
        QFETCH(QJsonObject, body);
        QFETCH(bool, watched);
        PEXA_AWAIT(c->getLectureDetails(311));
        // Removing the stored token after the lecture has loaded turns the user into a visitor, so
        // the note is available but its report must not go out.
        if (visitor)
            f.storage().removeFromDisk("token");
        // The note, the page and the last-page mark are the whole input of saveDuration(), so all
        // three are set before the call.
        c->setCurrentNote(c->lectureData().notes.at(0));
        c->setCurrentPage(4);
        c->setIsLastPage(lastPage);
        scriptReply("note/change_watch_state", reply);
        QSignalSpy overlay(&Overlay::instance(), &Overlay::loadingChanged);
        PEXA_AWAIT(c->saveDuration());
        if (body.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(f.requestsTo("note/change_watch_state").size(), 0);
            return;
        }
        // Checks for at least one request and not exactly one, as a dropped connection may be
        // tried again. The overlay is waited for next, because the marks are final only once it is
        // down.
        QTRY_VERIFY(!f.requestsTo("note/change_watch_state").isEmpty());
        QTRY_VERIFY(!Overlay::instance().loading());
        QVERIFY(!overlay.isEmpty()); // it was shown
        QCOMPARE(f.lastBody("note/change_watch_state"), body);
        QCOMPARE(c->lectureData().notes.at(0).isWatched.value_or(-1), watched ? 1 : 0);
        const bool accepted = reply == "ok";
        // The page position is cleared only after an accepted report. After a refusal or a
        // transport error page 4 and the last-page mark are still held.
        QCOMPARE(c->currentPage(), accepted ? 0 : 4);
        QCOMPARE(c->isLastPage(), accepted ? false : lastPage);
    }

    // The in-cart corrections over a loaded course (sub-courses 31 and 32 in the
    // cart, and the services with ids 0 and 7), sub-course and lecture.
    void corrections_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        // The state before each operation, in the format built at the end of corrections(). Rows
        // expecting this same text check that the operation changed nothing.
        const QString start = "course 0 subs 1,1 services 0,1,1,0 lec311 0 lec351 0";
        // Adding the whole course clears the marks of its parts, as the course now covers them.
        // Removing it clears the services but leaves the marks of the sub-courses.
        QTest::newRow("course added") << "updateCourseDet" << QVariantList{}
                                      << "course 1 subs 0,0 services 0,0,0,0 lec311 0 lec351 0";
        QTest::newRow("course removed") << "updateCourseAfterRemove" << QVariantList{}
                                        << "course 0 subs 1,1 services 0,0,0,0 lec311 0 lec351 0";
        // The first argument is an id looked up in both lists: 32 is the second sub-course, 5 the
        // first service. The second argument is the new mark.
        QTest::newRow("sub-course removed")
            << "updateSubCourseCart" << QVariantList{32, 0} << "course 0 subs 1,0 services 0,1,1,0 lec311 0 lec351 0";
        QTest::newRow("service added") << "updateSubCourseCart" << QVariantList{5, 1}
                                       << "course 0 subs 1,1 services 1,1,1,0 lec311 0 lec351 0";
        // The arguments are the lecture id, the position of its parent, whether the parent is a
        // service, and the new mark. The id must lie under the parent named: 311 is in the first
        // sub-course, so asking for it in the first service finds nothing.
        QTest::newRow("lecture of a sub-course") << "updateLecture" << QVariantList{311, 0, false, 1}
                                                 << "course 0 subs 1,1 services 0,1,1,0 lec311 1 lec351 0";
        QTest::newRow("lecture of a service") << "updateLecture" << QVariantList{351, 0, true, 1}
                                              << "course 0 subs 1,1 services 0,1,1,0 lec311 0 lec351 1";
        QTest::newRow("lecture, wrong list") << "updateLecture" << QVariantList{311, 0, true, 1} << start;
        // There are two sub-courses, so 2 is the first position past the end. Neither this nor -1
        // may be used as an index.
        QTest::newRow("position after the list") << "updateLecture" << QVariantList{311, 2, false, 1} << start;
        QTest::newRow("position before the list") << "updateLecture" << QVariantList{311, -1, false, 1} << start;
        QTest::newRow("only notifies") << "sddr" << QVariantList{} << start;
    }
    void corrections()
    {
        QFETCH(QString, op);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        PEXA_AWAIT(c->getCourseDetails(3));
        // Edits go to a copy that is set back as a whole. The spy is attached after that, so the
        // signals counted come from the operation alone.
        auto d = c->courseDetails();
        for (auto &s : d.subCourses)
            s.inCart = 1;
        d.services[1].inCart = 1;
        d.services[2].inCart = 1;
        c->setCourseDetails(d);
        QSignalSpy notified(c, &CourseController::changed);

        if (op == "updateCourseDet")
            c->updateCourseDet();
        else if (op == "updateCourseAfterRemove")
            c->updateCourseAfterRemove();
        else if (op == "updateSubCourseCart")
            c->updateSubCourseCart(args[0].toInt(), args[1].toInt());
        else if (op == "updateLecture")
            c->updateLecture(args[0].toInt(), args[1].toInt(), args[2].toBool(), args[3].toInt());
        else
            c->sddr();

        const auto &now = c->courseDetails();
        const QString got = QStringLiteral("course %1 subs %2 services %3 lec311 %4 lec351 %5")
                                .arg(now.inCart.value_or(-1))
                                .arg(flags(now.subCourses), flags(now.services))
                                .arg(now.subCourses[0].classes[0].inCart.value_or(-1))
                                .arg(now.services[0].classes[0].inCart.value_or(-1));
        QCOMPARE(got, expected);
        // One signal per operation, including those that found nothing to change.
        QCOMPARE(notified.size(), 1);
    }

    // The corrections of the other records, each on its own field.
    void otherCorrections()
    {
        PEXA_AWAIT(c->getCourses(0));
        PEXA_AWAIT(c->getSubCourseDetails(31));
        PEXA_AWAIT(c->getLectureDetails(311));
        auto sub = c->subCourseDetails();
        // Marked beforehand so that updateSubDetCart() has something to clear: putting the
        // sub-course in the cart must take the mark off its lectures.
        sub.lectures[1].inCart = 1;
        c->setSubCourseDetails(sub);

        // Takes the course id, not a position: id 2 is the second course of the page, and the
        // first must stay unmarked.
        c->updateCourseCart(2);
        QCOMPARE(c->allCourses().courses[1].inCart.value_or(-1), 1);
        QCOMPARE(c->allCourses().courses[0].inCart.value_or(-1), 0);
        c->updateFav("2", 1);
        QCOMPARE(c->allCourses().courses[1].isFavorite.value_or(-1), 1);
        c->updateFav("2", 1); // the value passed is not used: it flips
        QCOMPARE(c->allCourses().courses[1].isFavorite.value_or(-1), 0);
        c->updateSubDetCart();
        QCOMPARE(c->subCourseDetails().inCart.value_or(-1), 1);
        QCOMPARE(c->subCourseDetails().lectures[1].inCart.value_or(-1), 0);
        c->updatsubAtt(1);
        QCOMPARE(c->subCourseDetails().subCourse.inCartAttendance.value_or(-1), 1);
        c->updateLectureDet(1);
        QCOMPARE(c->lectureData().lecture.inCart.value_or(-1), 1);

        // Nothing loaded: nothing to change, still notified.
        auto *fresh = ControllerRegistry::instance().put(new CourseController, "fresh");
        QSignalSpy notified(fresh, &CourseController::changed);
        fresh->updatsubAtt(1);
        fresh->updateCourseCart(2);
        QVERIFY(!fresh->subCourseDetails().subCourse.inCartAttendance);
        QCOMPARE(notified.size(), 2);
    }

    // Course 3's notes: note 0 bought, notes 1 and 2 not.
    void noteToCart_data()
    {
        // The note column is a position in the list, while the request carries the id belonging to
        // that note: 32 for position 2, 31 for position 1. A note already in the cart is removed,
        // otherwise it is added.
        QTest::addColumn<bool>("note1InCart");
        QTest::addColumn<int>("note");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("inCart");
        QTest::addColumn<int>("notesInCart");
        QTest::addColumn<int>("badge");
        const QJsonObject add2{{"type", "SubCourse"}, {"version", "2"}, {"id", 32}, {"ignore_semester_diff", 0}};
        // notesInCart becomes 1 once each note not yet bought is in the cart. With note 1 in,
        // adding note 2 completes the set; with note 1 out it does not. The bought note 0 stays at
        // 0 and is not counted against it.
        QTest::newRow("add note 2, note 1 in the cart") << true << 2 << true << "cart/add" << add2 << "0,1,1" << 1 << 6;
        QTest::newRow("add note 2, note 1 out") << false << 2 << true << "cart/add" << add2 << "0,0,1" << 0 << 6;
        // A refused add changes no mark and no badge.
        QTest::newRow("refused add") << true << 2 << false << "cart/add" << add2 << "0,1,0" << 0 << 3;
        QTest::newRow("remove note 1") << true << 1 << true << "cart/remove"
                                       << QJsonObject{{"type", "SubCourse"}, {"id", 31}} << "0,0,0" << 0 << 6;
    }
    void noteToCart()
    {
        QFETCH(bool, note1InCart);
        QFETCH(int, note);
        QFETCH(bool, accepted);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, inCart);
        QFETCH(int, notesInCart);
        QFETCH(int, badge);
        PEXA_AWAIT(c->getCourseDetails(3));
        auto d = c->courseDetails();
        d.notes[1].inCart = note1InCart ? 1 : 0;
        c->setCourseDetails(d);
        // A badge of 3 before the call and a count of 6 in the reply tell the sources apart: 6 is
        // the server's count taken over, 4 or 2 would be a local sum, and 3 means it was left
        // alone.
        constans().setCartCount(3);
        QVERIFY(f.script(path, envelope(accepted, QJsonObject{{"cart_count", 6}})));

        PEXA_AWAIT(c->onAddNoteToCart(nullptr, note));
        QCOMPARE(f.lastBody(path), body);
        QStringList got;
        for (const auto &n : c->courseDetails().notes)
            got << QString::number(n.inCart.value_or(-1));
        QCOMPARE(got.join(','), inCart);
        QCOMPARE(c->courseDetails().notesInCart.value_or(-1), notesInCart);
        QCOMPARE(constans().cartCount(), badge);
        QVERIFY(!Overlay::instance().loading());
        // The added bar of every cart button, and none when refused or removed.
        QCOMPARE(Overlay::instance().barView() == HomePages::kAddToCartToast, accepted && path == "cart/add");
    }

    // With another university's items in the cart the server answers 407: the alert
    // that offers to clear the cart opens, for one note and for all of them, and
    // nothing is marked.
    void notesOfAnotherUniversity_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("one note") << false;
        QTest::newRow("all notes") << true;
    }
    void notesOfAnotherUniversity()
    {
        QFETCH(bool, all);
        PEXA_AWAIT(c->getCourseDetails(3));
        constans().setCartCount(2);
        QVERIFY(f.script("cart/add", envelope(false), 407));
        if (all)
            PEXA_AWAIT(c->onAddTotalNotes(nullptr));
        else
            PEXA_AWAIT(c->onAddNoteToCart(nullptr, 2));
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // The last dialog is the newest. Its outer properties name the content to show, and the
        // nested ones are handed to that content.
        const QVariantMap alert = Overlay::instance().dialogs().last().toMap().value("properties").toMap();
        QCOMPARE(alert.value("childSource").toString(), QString(HomePages::kAlertToAddCart));
        const QVariantMap item = alert.value("childProperties").toMap();
        // The alert has to name what was being added: course 3 when all notes were asked for, 32
        // when it was the single note.
        QCOMPARE(item.value("itemId").toLongLong(), all ? 3 : 32);
        QCOMPARE(item.value("itemType").toInt(), all ? 4 : 2);
        QCOMPARE(c->courseDetails().notes.at(2).inCart.value_or(-1), 0);
        QCOMPARE(c->courseDetails().notesInCart.value_or(-1), 0);
        QCOMPARE(constans().cartCount(), 2);
        QVERIFY(!Overlay::instance().loading());
    }

    void allNotesToCart_data()
    {
        // The course's notesInCart mark alone picks the direction here: 1 sends a removal, 0 an
        // add. Both requests carry the course id, since no single note is meant.
        QTest::addColumn<bool>("inCart");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("add all") << false << "cart/add"
                                 << QJsonObject{
                                        {"type", "Notes"}, {"version", "2"}, {"id", 3}, {"ignore_semester_diff", 0}};
        QTest::newRow("remove all") << true << "cart/remove" << QJsonObject{{"type", "Notes"}, {"id", 3}};
    }
    void allNotesToCart()
    {
        QFETCH(bool, inCart);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        PEXA_AWAIT(c->getCourseDetails(3));
        auto d = c->courseDetails();
        d.notesInCart = inCart ? 1 : 0;
        c->setCourseDetails(d);
        QVERIFY(f.script(path, envelope(true, QJsonObject{{"cart_count", 2}})));
        PEXA_AWAIT(c->onAddTotalNotes(nullptr));
        QCOMPARE(f.lastBody(path), body);
        QCOMPARE(c->courseDetails().notesInCart.value_or(-1), inCart ? 0 : 1);
        // Unlike the single add, this writes the same mark to every note, the bought one included.
        for (const auto &n : c->courseDetails().notes)
            QCOMPARE(n.inCart.value_or(-1), inCart ? 0 : 1);
    }

    void opacityToggles()
    {
        PEXA_AWAIT(c->getCourseDetails(3));
        // Sizes the lists to the loaded course, two sub-courses and four services, and sets them
        // to 0. The course must therefore be loaded first.
        c->resetOpacities();
        QCOMPARE(c->subCoursesOpacity(), (QList<double>{0, 0}));
        QCOMPARE(c->servicesOpacity(), (QList<double>{0, 0, 0, 0}));
        // Toggles one entry between 0 and 1 and leaves the others, so a second call with the same
        // position restores 0.
        c->onChaangeOpacityValue(1);
        QCOMPARE(c->subCoursesOpacity(), (QList<double>{0, 1}));
        c->onChaangeOpacityValue(1);
        QCOMPARE(c->subCoursesOpacity(), (QList<double>{0, 0}));
        c->onChaangeServisesOpacityValue(3);
        c->onChaangeServisesOpacityValue(9); // outside the list
        QCOMPARE(c->servicesOpacity(), (QList<double>{0, 0, 0, 1}));
        c->onChaangeNoteOpacityValue();
        QCOMPARE(c->notesOpacity(), 1.0);
    }

    void comments()
    {
        auto threads = PEXA_AWAIT(c->getCommentsByLecture(311));
        QCOMPARE(threads.size(), 2);
        QCOMPARE(threads[1].size(), 2);
        QCOMPARE(threads[1][1].id.value_or(0), 3113);
        QVERIFY(!c->commentsLoading());
        // A refusal gives an empty list without an exception, whereas a dropped connection throws.
        // The loading flag must be down after either. The drop comes last because it would also
        // swallow any later request to this path.
        QVERIFY(f.script("comments_by_lecture/311", envelope(false)));
        QVERIFY(PEXA_AWAIT(c->getCommentsByLecture(311)).isEmpty());
        scriptDrop("comments_by_lecture/311");
        QVERIFY(!thrownBy(c->getCommentsByLecture(311)).isEmpty());
        QVERIFY(!c->commentsLoading());
    }

    void refreshQuizzesKeepsTheRest()
    {
        PEXA_AWAIT(c->getLectureDetails(311));
        QCOMPARE(c->lectureData().quizzes[0].answeredQuestions.value_or(-1), 0);
        // Asks for the same lecture again, with a query of its own. The count of answered
        // questions going from 0 to 5 shows that the reply was read.
        PEXA_AWAIT(c->refreshQuizzes());
        QCOMPARE(f.requestsTo("lecture/311").last().toObject().value("query").toString(), "quizz=1");
        QCOMPARE(c->lectureData().quizzes[0].answeredQuestions.value_or(-1), 5);
        QCOMPARE(c->lectureData().videos.size(), 3);

        // The server's copy of the rest changed: only the quizzes are taken.
        auto reply = QJsonObject{{"lecture", QJsonObject{{"id", 311}}},
                                 {"videos", QJsonArray()},
                                 {"notes", QJsonArray()},
                                 {"others", QJsonArray()},
                                 {"quizzes", QJsonArray{QJsonObject{{"id", 9}, {"mark", 1.0}}}}};
        QVERIFY(f.script("lecture/311", envelope(true, reply)));
        PEXA_AWAIT(c->refreshQuizzes());
        QCOMPARE(c->lectureData().quizzes.size(), 1);
        QCOMPARE(c->lectureData().quizzes[0].id.value_or(0), 9);
        QCOMPARE(c->lectureData().videos.size(), 3);
        QCOMPARE(c->lectureData().notes.size(), 2);

        // A refused refresh must leave quiz 9 from the previous reply in place.
        QVERIFY(f.script("lecture/311", envelope(false)));
        PEXA_AWAIT(c->refreshQuizzes());
        QCOMPARE(c->lectureData().quizzes[0].id.value_or(0), 9);
    }

    void coursePages()
    {
        PEXA_AWAIT(c->getCourses(0));
        // The three category ids are those set in init(). The offset is a page number, not a row:
        // the second page asks for offset=1 and begins with course 26.
        QCOMPARE(f.requestsTo("courses").last().toObject().value("query").toString(),
                 "first_category_id=1&second_category_id=11&third_category_id=111&limit=25&offset=0");
        QCOMPARE(c->allCourses().courses.size(), 25);
        QCOMPARE(c->allCourses().totalCourses.value_or(0), 60);
        PEXA_AWAIT(c->getCourses(1));
        QVERIFY(f.requestsTo("courses").last().toObject().value("query").toString().endsWith("offset=1"));
        // Page 0 replaces the list and later pages are appended, so 25 and 25 make 50.
        QCOMPARE(c->allCourses().courses.size(), 50);
        QCOMPARE(c->allCourses().courses[25].id.value_or(0), 26);
        QVERIFY(!c->loadingMore());
        QVERIFY(f.script("courses", envelope(false)));
        PEXA_AWAIT(c->getCourses(0));
        QCOMPARE(c->allCourses().courses.size(), 50); // a refusal keeps the list
        PEXA_AWAIT(c->getCourses(0));
        QCOMPARE(c->allCourses().courses.size(), 25);

        // From the favourites the page keeps its content on screen.
        c->setIsLoading(false);
        // With the second argument true the loading flag must not move at all, not even up and
        // down again, so signals are counted instead of reading the final value.
        QSignalSpy loading(c, &CourseController::isLoadingChanged);
        PEXA_AWAIT(c->getCourses(0, true));
        QCOMPARE(loading.size(), 0);
    }

    void packagePages()
    {
        PEXA_AWAIT(c->getPackages(0, true));
        QCOMPARE(c->packages().size(), 25);
        PEXA_AWAIT(c->getPackages(1));
        // The second page brings only 15 packages, yet more are still assumed. It takes a page
        // that adds nothing, page 2, to clear hasMorePackages(), and loading page 0 sets it again.
        QCOMPARE(c->packages().size(), 40);
        QVERIFY(c->hasMorePackages());
        PEXA_AWAIT(c->getPackages(2));
        QVERIFY(f.requestsTo("packages").last().toObject().value("query").toString().endsWith("limit=25&offset=2"));
        QCOMPARE(c->packages().size(), 40);
        QVERIFY(!c->hasMorePackages());
        QVERIFY(!c->isLoading());
        QVERIFY(!c->loadingMore());
        PEXA_AWAIT(c->getPackages(0, true));
        QCOMPARE(c->packages().size(), 25);
        QVERIFY(c->hasMorePackages());
    }

    void countdownStart_data()
    {
        // A countdown starts from the whole minutes left, with the seconds cut off: 184240 s ahead
        // starts at 184200. An expiry already past starts at 0 and runs no countdown.
        QTest::addColumn<qint64>("ahead");
        QTest::addColumn<qint64>("start");
        QTest::newRow("36 h") << qint64(36 * 3600) << qint64(36 * 3600);
        QTest::newRow("2 d 3 h 10 min 40 s")
            << qint64(((2 * 24 + 3) * 60 + 10) * 60 + 40) << qint64(((2 * 24 + 3) * 60 + 10) * 60);
        QTest::newRow("past") << qint64(-3600) << qint64(0);
    }
    void countdownStart()
    {
        QFETCH(qint64, ahead);
        QFETCH(qint64, start);
        // Must exist before expiryIn() is called, which reads the clock. Time then stands still
        // while the request is awaited, so the start value can be compared exactly.
        ScopedManualClock clock;
        QVERIFY(f.script("packages", envelope(true, QJsonArray{package(1, expiryIn(ahead)), package(2)})));
        PEXA_AWAIT(c->getPackages(0, true));
        QCOMPARE(remaining(0), start);
        QCOMPARE(remaining(1), -1); // no expiry, no countdown
        QCOMPARE(c->runningCountdowns(), start > 0 ? 1 : 0);
        clock.advance(3s);
        // The floor at 0 covers the past expiry, which must not go negative.
        QCOMPARE(remaining(0), std::max<qint64>(start - 3, 0));
    }

    void countdownsOnReloads()
    {
        ScopedManualClock clock;
        const QJsonArray two{package(1, expiryIn(600)), package(2, expiryIn(1200))};
        QVERIFY(f.script("packages", envelope(true, two)));
        PEXA_AWAIT(c->getPackages(0, true));
        QCOMPARE(remaining(0), 600);
        // One and a half seconds make one full tick, so 600 becomes 599. It also leaves the clock
        // half way through a second for the reload that follows.
        clock.advance(1500ms);
        QCOMPARE(remaining(0), 599);

        // Answered within a tick: one countdown per package, a second each.
        QVERIFY(f.script("packages", envelope(true, two)));
        PEXA_AWAIT(c->getPackages(0, true));
        // Two and not four: the reload replaces the old countdowns, otherwise each package would
        // lose two seconds per second. About 598 s are left by now, so the first starts again at
        // 540, the whole minute below.
        QCOMPARE(c->runningCountdowns(), 2);
        qint64 first = remaining(0);
        const qint64 second = remaining(1);
        QCOMPARE(first % 60, 0); // started again from the whole minute
        clock.advance(1s);
        QCOMPARE(remaining(0), first - 1);
        QCOMPARE(remaining(1), second - 1);

        // A failed reload keeps the old ones counting.
        QVERIFY(f.script("packages", envelope(false)));
        PEXA_AWAIT(c->getPackages(0, true));
        clock.advance(2s);
        QCOMPARE(remaining(0), first - 3);
        scriptDrop("packages");
        QVERIFY(!thrownBy(c->getPackages(0, true)).isEmpty());
        // Without the reset the next page request would be dropped as well. The clock is advanced
        // only afterwards, to show that the countdowns outlived both failed reloads.
        QVERIFY(f.server.reset()); // forget the endless drop
        clock.advance(1s);
        QCOMPARE(remaining(0), first - 4);
        QCOMPARE(c->runningCountdowns(), 2);

        // A later page, asked without the see-all flag, counts down too.
        QVERIFY(f.script("packages", envelope(true, QJsonArray{package(3, expiryIn(300))})));
        PEXA_AWAIT(c->getPackages(1));
        QCOMPARE(c->runningCountdowns(), 3);
        const qint64 third = remaining(2);
        // No exact start is expected. The clock is no longer at a full second and the expiry text
        // drops the fraction, so slightly less than 300 s may be left and the start can fall to a
        // lower whole minute.
        QVERIFY(third > 0);
        clock.advance(1s);
        QCOMPARE(remaining(2), third - 1);
        QCOMPARE(remaining(0), first - 5);

        // The see-all page closes.
        c->setStopPackageTimers(true);
        QCOMPARE(c->runningCountdowns(), 0);
        clock.advance(5s);
        QCOMPARE(remaining(0), first - 5);
        QCOMPARE(clock.activeTickers(), 0);
    }

    void countdownStopsAtZero()
    {
        ScopedManualClock clock;
        QVERIFY(f.script("packages", envelope(true, QJsonArray{package(1, expiryIn(90))})));
        PEXA_AWAIT(c->getPackages(0, true));
        // 90 s are cut to one whole minute, so sixty ticks, delivered by a single advance, end it
        // exactly at 0. The countdown must then release its ticker instead of ticking on at 0.
        QCOMPARE(remaining(0), 60);
        clock.advance(60s);
        QCOMPARE(remaining(0), 0);
        QCOMPARE(c->runningCountdowns(), 0);
        QCOMPARE(clock.activeTickers(), 0);
    }

    void unreadableExpiry()
    {
        // Text that is no date gives an empty result instead of zero, since zero would mean
        // already expired. The second text has the right shape but impossible values, month 13 and
        // hour 99, and must be treated alike. The package itself stays in the list.
        QVERIFY(!CourseController::difference("tomorrow"));
        QVERIFY(f.script("packages", envelope(true, QJsonArray{package(1, "2026-13-40 99:00:00")})));
        PEXA_AWAIT(c->getPackages(0, true));
        QCOMPARE(remaining(0), -1);
        QCOMPARE(c->runningCountdowns(), 0);
    }

    void formatDuration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 s") << 5 << "00:00:05";
        // 3725 = 1 * 3600 + 2 * 60 + 5. Hours are padded to two digits but do not wrap into days,
        // so 360000 s reads "100:00:00".
        QTest::newRow("3725 s") << 3725 << "01:02:05";
        QTest::newRow("36000 s") << 36000 << "10:00:00";
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("over 99 h") << 360000 << "100:00:00";
    }
    void formatDuration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(CourseController::formatDuration(seconds), text);
    }

    void secondsFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        // The reverse of formatDuration(). Text with fewer than three parts or with one unreadable
        // part gives 0 for the whole, so "01:x:05" is not counted as 3605. A result of 0 can
        // therefore mean either no time or unreadable text.
        QTest::newRow("01:02:05") << "01:02:05" << 3725;
        QTest::newRow("two parts") << "02:05" << 0;
        QTest::newRow("not numbers") << "aa:bb:cc" << 0;
        QTest::newRow("one part not a number") << "01:x:05" << 0;
        QTest::newRow("extra parts ignored") << "00:01:01:99" << 61;
        QTest::newRow("empty") << "" << 0;
    }
    void secondsFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QCOMPARE(CourseController::getSecondsFromStringDuration(text), seconds);
    }

    void upgradeAttendance_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");
        QTest::newRow("attendance (id 0)") << 0 << "Attendance"
                                           << "7.5";
        QTest::newRow("golden attendance (id -1)") << 1 << "GoldenAttendance"
                                                   << "12";
    }
    void upgradeAttendance()
    {
        QFETCH(int, index);
        QFETCH(QString, type);
        QFETCH(QString, amount);
        QVERIFY(PEXA_AWAIT(c->getCourseDetails(3)));
        // Set to a real position so that the reset to -1 made by the upgrade can be seen.
        c->setCurrentVideoIndex(2);
        int returned = 0;
        // Kept in a variable and not awaited: the task finishes only after the confirmation page
        // closes, and the back() that closes it comes further down. The callback refers to a local
        // counter, so it has to run before this function ends.
        auto upgrade = c->upgradeAttendanceAt(index, [&returned]() -> QCoro::Task<> {
            ++returned;
            co_return;
        });
        QCOMPARE(Router::instance().current(), QString(routes::confirmation));
        QCOMPARE(
            Router::instance().arguments(),
            (QVariantMap{
                {"type", type}, {"fromLocked", true}, {"fromUpgrade", true}, {"courseId", 3}, {"amount", amount}}));
        QVERIFY(ControllerRegistry::instance().isRegistered<CartController>());
        QCOMPARE(c->currentVideoIndex(), -1); // reset first
        // The callback must wait for the page to close. It runs some time after back(), hence the
        // polling below.
        QCOMPARE(returned, 0);
        Router::instance().back();
        QTRY_COMPARE(returned, 1);
    }
};

// Runs on a core application without a GUI, so pages are checked through the router and the
// overlay and not by what is drawn. The moc output is included below because the class with
// Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(CourseTest)
#include "tst_course.moc"
