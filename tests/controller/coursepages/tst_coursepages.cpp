/*
 * Runs the flows behind the course, sub-course and lecture pages without showing a page, and
 * checks what they ask the server for, in which order, and what they leave behind. A flow gets its
 * route arguments first and is then started; ids missing from the arguments come from the values
 * kept in constans(). The flows share one CourseController, registered anew for each case, so a
 * case can plant a video or a flag there and see what a flow does with it. The ways out are judged
 * by the route stack and by the flags that survive.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"
#include "student/course/lecture/NoteDownload.h"
#include "student/course/pages/CourseDetailsPage.h"
#include "student/course/pages/LectureDetailsPage.h"
#include "student/course/pages/SubCourseDetailsPage.h"

#include <QDir>
#include <QJSEngine>
#include <QFile>
#include <QtTest>

// The course, sub-course and lecture pages' start-ups and ways out, against the stand-in
// (courses 501-504, sub-courses 5011-5013, lectures 50111-50113, 50311, 50411).
class CoursePagesTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Valid from init() to cleanup(), and the same object the flows work on, which is why cases
    // set and read state through it.
    CourseController *c = nullptr;

    // Keeps the record loads in the order they were made. Requests such as
    // comments_by_lecture/50111 do not begin with one of the three prefixes, so cases can compare
    // the exact list without them.
    QStringList loadsSeen()
    {
        QStringList out;
        for (const auto &r : f.server.requests()) {
            const QString path = r.toObject().value("path").toString();
            if (path.startsWith("course/") || path.startsWith("lecture/") || path.startsWith("lectures_by_sub"))
                out << path;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    // The controller is put in the registry last, after sign-in and with the home page alone on
    // the stack; a depth of 1 later means that a page has closed.
    void init()
    {
        QVERIFY(f.init());
        f.signIn(QStringLiteral("student-token-501"));
        Router::instance().setHome(QUrl("qrc:/test/home.qml"));
        c = ControllerRegistry::instance().put(new CourseController);
    }
    void cleanup()
    {
        c = nullptr;
        f.cleanup();
    }

    void courseStartUp_data()
    {
        // A lectureIndex of -1 means that no lecture is open. The column "current" is the course
        // id stored beforehand, and "top" is the route expected on top after the start-up.
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("loads");
        QTest::addColumn<bool>("lectureView");
        QTest::addColumn<int>("lectureIndex");
        QTest::addColumn<bool>("intro");
        QTest::addColumn<QString>("top");
        const QString course = QString(routes::courseDetails), video = QString(routes::videoWebViewWindows);
        QTest::newRow("no route argument: the current course")
            << QVariantMap{} << 502 << QStringList{"course/502"} << false << -1 << false << course;
        QTest::newRow("auto_intro 1 pushes the video page")
            << QVariantMap{{"id", 501}} << 0 << QStringList{"course/501"} << false << -1 << true << video;
        QTest::newRow("an intro without auto_intro stays")
            << QVariantMap{{"id", 503}} << 0 << QStringList{"course/503"} << false << -1 << true << course;
        // The lecture is loaded first because its course is not known yet. 50112 is the second
        // lecture of its group, hence index 1, and course 501 then pushes the video page as it
        // does when opened directly.
        QTest::newRow("lecture alone: lecture, then its course")
            << QVariantMap{{"lectureId", 50112}} << 0 << QStringList{"lecture/50112", "course/501"} << true << 1 << true
            << video;
        QTest::newRow("sub-course and lecture found")
            << QVariantMap{{"id", 504}, {"subCourseId", 5041}, {"lectureId", 50411}} << 0 << QStringList{"course/504"}
            << true << 0 << true << course;
        QTest::newRow("unknown lecture stays in the course view")
            << QVariantMap{{"id", 504}, {"subCourseId", 5041}, {"lectureId", 99}} << 0 << QStringList{"course/504"}
            << false << -1 << true << course;
        QTest::newRow("unknown sub-course stays in the course view")
            << QVariantMap{{"id", 504}, {"subCourseId", 9}, {"lectureId", 50411}} << 0 << QStringList{"course/504"}
            << false << -1 << true << course;
        // Without a sub-course id the lecture is not opened either, so the page stays in the
        // course view.
        QTest::newRow("a lecture id with a route argument loads no lecture first")
            << QVariantMap{{"id", 504}, {"lectureId", 50411}} << 0 << QStringList{"course/504"} << false << -1 << true
            << course;
    }
    // The stored id is set before the start-up, where it serves when the arguments hold no id. The
    // route is pushed as well, so that the top of the stack shows whether the video page was
    // added.
    void courseStartUp()
    {
        QFETCH(QVariantMap, args);
        QFETCH(int, current);
        QFETCH(QStringList, loads);
        QFETCH(bool, lectureView);
        QFETCH(int, lectureIndex);
        QFETCH(bool, intro);
        QFETCH(QString, top);
        constans().setCurrentCourseId(current);
        Router::instance().toNamed(routes::courseDetails, args);
        CourseDetailsFlow flow;
        flow.setArguments(args);
        c->setCurrentVideoIndex(4); // the start-up resets what the last page left
        // The size decides the orientation: 1280 by 768 is wider than tall, so landscape is
        // expected below.
        PEXA_AWAIT(flow.startUp(QSizeF(1280, 768)));
        QCOMPARE(loadsSeen(), loads);
        QCOMPARE(flow.state()->lectureShown(), lectureView);
        QCOMPARE(flow.state()->lectureIndex(), lectureIndex);
        if (lectureView)
            QVERIFY(flow.state()->groupIndex() >= 0);
        QCOMPARE(c->currentVideoIndex(), -1);
        QCOMPARE(c->orientation(), Qt::LandscapeOrientation);
        QCOMPARE(bool(c->currentVideo()), intro);
        QCOMPARE(!flow.state()->vid().isEmpty(), intro);
        if (intro) {
            // Compared as exact text, leading space included. The same value marks the course's
            // intro in the back arrow case.
            QCOMPARE(c->currentVideo()->vimeoUri.value_or(QString()), QString(" jjjj"));
            QCOMPARE(c->currentVideo()->url.value_or(QString()), c->courseDetails().introVideo.value_or(QString()));
            QCOMPARE(c->currentVideo()->thumbnail.value_or(QString()),
                     c->courseDetails().thumbnail.value_or(QString()));
        }
        QCOMPARE(Router::instance().current(), top);
        QVERIFY(flow.state()->observingLifecycle());
        // every block starts collapsed
        for (double v : c->subCoursesOpacity())
            QCOMPARE(v, 0.0);
        // One opacity value for each sub-course, so a page can index both lists alike.
        QCOMPARE(c->subCoursesOpacity().size(), c->courseDetails().subCourses.size());
        if (lectureView)
            QVERIFY(flow.selectedLectureId() > 0);
    }

    void courseFavoriteMarks()
    {
        // The course's mark lives in the page state, while the lecture's is read from the lecture
        // that was loaded last. Changing the lecture must therefore leave the course's mark alone.
        CourseDetailsFlow flow;
        flow.setArguments({{"id", 501}, {"subCourseId", 5011}, {"lectureId", 50113}});
        PEXA_AWAIT(flow.startUp(QSizeF(800, 1000)));
        QCOMPARE(c->orientation(), Qt::PortraitOrientation);
        QVERIFY(flow.state()->isFavorite()); // the course's is_favorite 1
        QVERIFY(flow.state()->lectureShown());
        PEXA_AWAIT(c->getLectureDetails(50113, false));
        QVERIFY(!flow.lectureFavorite()); // the lecture's own is_favorite 0
        // The selection and the loaded record have to move together, so the lecture is selected
        // first and then loaded.
        flow.selectLecture(0, 0, 1);
        PEXA_AWAIT(c->getLectureDetails(50111, false));
        QVERIFY(flow.lectureFavorite()); // is_favorite 2 counts as set
        QVERIFY(flow.state()->isFavorite());
    }

    // The back arrow against the stack: where it leads and the flags it leaves.
    void backArrow_data()
    {
        // "set" names the flags to switch on and "left" those that must survive. "after" lists the
        // stack from the bottom up, with the home page as an empty name.
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("left");
        const QString fav = QString(routes::favorites), subs = QString(routes::subscriptions);
        const QString course = QString(routes::courseDetails);
        QTest::newRow("favourites") << "fav" << QStringList{"", fav} << "";
        QTest::newRow("subscriptions, flag kept") << "sub" << QStringList{"", fav, subs} << "sub";
        // With both flags on, home decides the way: one page is popped, and the favourites flag
        // survives because it was not used.
        QTest::newRow("home wins, favourites kept") << "home,fav" << QStringList{"", fav, subs, course} << "fav";
        QTest::newRow("none") << "" << QStringList{"", fav, subs, course} << "";
    }
    // Two course pages lie on top of the subscriptions, so the ways out can be told apart: a plain
    // back removes one page, while the favourites and subscriptions ways remove more than one.
    void backArrow()
    {
        QFETCH(QString, set);
        QFETCH(QStringList, after);
        QFETCH(QString, left);
        auto &r = Router::instance();
        r.toNamed(routes::favorites);
        r.toNamed(routes::subscriptions);
        r.toNamed(routes::courseDetails);
        r.toNamed(routes::courseDetails);
        constans().setFromHome(set.contains("home"));
        constans().setFromFav(set.contains("fav"));
        constans().setFromSubscription(set.contains("sub"));
        // Written to storage, and expected in constans() once the back arrow has been handled.
        f.storage().saveToDisk("role_id", 3);
        CourseDetailsFlow flow;
        QJSEngine engine;
        // The script's value is its last expression, the function. The counter is a global of the
        // engine, so it can be read back after the flow has called the function.
        const QJSValue refresh = engine.evaluate("var refreshed = 0; (function () { refreshed += 1; })");
        QVERIFY(refresh.isCallable());
        flow.setArguments({{"id", 502}, {"refreshParent", QVariant::fromValue(refresh)}});
        PEXA_AWAIT(flow.startUp(QSizeF(1280, 768)));
        PEXA_AWAIT(flow.onPressCourseBackButton());
        // One press has to refresh the parent exactly once.
        QCOMPARE(engine.globalObject().property("refreshed").toInt(), 1);
        QCOMPARE(r.names(), after);
        QCOMPARE(constans().fromFav(), left.contains("fav"));
        QCOMPARE(constans().fromSubscription(), left.contains("sub"));
        QVERIFY(!constans().fromHome());
        QCOMPARE(constans().roleId(), 3);
    }

    void backArrowClosesTheLectureFirst()
    {
        auto &r = Router::instance();
        r.toNamed(routes::courseDetails);
        CourseDetailsFlow flow;
        flow.setArguments({{"id", 504}, {"subCourseId", 5041}, {"lectureId", 50411}});
        PEXA_AWAIT(flow.startUp(QSizeF(1280, 768)));
        QVERIFY(flow.state()->lectureShown());
        // Puts another video in the player, so that the return to the course's intro can be seen.
        // The first press closes the lecture and the second the page.
        c->setCurrentVideo(CourseController::Video{.id = 5, .url = QString("https://x.invalid/v")});
        PEXA_AWAIT(flow.onPressCourseBackButton());
        QVERIFY(!flow.state()->lectureShown());
        QCOMPARE(r.depth(), 2);                                                      // still open
        QCOMPARE(c->currentVideo()->vimeoUri.value_or(QString()), QString(" jjjj")); // the intro again
        PEXA_AWAIT(flow.onPressCourseBackButton());
        QCOMPARE(r.depth(), 1);
    }

    // The exit request never answers true; in the course view it closes the page itself.
    void exitRequest()
    {
        auto &r = Router::instance();
        r.toNamed(routes::courseDetails);
        CourseDetailsFlow flow;
        flow.setArguments({{"id", 504}, {"subCourseId", 5041}, {"lectureId", 50411}});
        PEXA_AWAIT(flow.startUp(QSizeF(1280, 768)));
        c->setCurrentVideo(CourseController::Video{.id = 5});
        c->setVideoCompleted(true);
        // Starts as true, so the false found below must have come from the flow. It is set again
        // before the second request for the same reason.
        bool answer = true;
        // Carries the coroutine's result out through a reference. The lambda is a named local
        // because a coroutine lambda reads its captures from the closure object, which has to live
        // until the task ends.
        auto ask = [&]() -> QCoro::Task<> { answer = co_await flow.showExitPopup(); };
        PEXA_AWAIT(ask());
        QVERIFY(!answer);
        QVERIFY(!flow.state()->lectureShown());
        QCOMPARE(r.depth(), 2);
        // Unlike the back arrow, the exit request does not put the intro back when it closes the
        // lecture.
        QCOMPARE(c->currentVideo()->id.value_or(0), qint64(5)); // left as it was
        answer = true;
        PEXA_AWAIT(ask());
        QVERIFY(!answer);
        QCOMPARE(r.depth(), 1);
        QVERIFY(!c->videoCompleted()); // the watch state was saved first
    }

    void chatOfTheFirstLecture()
    {
        CourseDetailsFlow flow;
        flow.setArguments({{"id", 501}});
        PEXA_AWAIT(flow.startUp(QSizeF(1280, 768)));
        // Course 501 pushes the video page when it starts, so the stack is taken back to home
        // before pages are counted.
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/test/home.qml"));
        flow.chat();
        // chat() is not awaited, so the new route is polled for.
        QTRY_COMPARE(Router::instance().current(), QString(routes::chatMessages));
        QCOMPARE(Router::instance().arguments().value("lectureId").toInt(), 50111);
        Router::instance().back();
        // a visitor gets the subscribe dialog and nothing is pushed
        f.storage().saveToDisk("token", "");
        // Connected before the call, so that a dialog opened during it is counted.
        QSignalSpy dialogs(&Overlay::instance(), &Overlay::dialogsChanged);
        flow.chat();
        QCOMPARE(Router::instance().depth(), 1);
        QVERIFY(dialogs.count() > 0);
    }

    void subCourseStartUp_data()
    {
        // Both rows store 5013, so the first shows that an id in the arguments wins over the
        // stored one.
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("load");
        QTest::newRow("given id") << QVariantMap{{"subCourseId", 5012}} << 5013 << "lectures_by_sub_course_id/5012";
        QTest::newRow("from a notification: the stored id")
            << QVariantMap{{"fromNotification", true}} << 5013 << "lectures_by_sub_course_id/5013";
    }
    void subCourseStartUp()
    {
        QFETCH(QVariantMap, args);
        QFETCH(int, current);
        QFETCH(QString, load);
        constans().setCurrentSubCourseId(current);
        SubCourseDetailsFlow flow;
        // Two empty crumbs stand in place before anything is loaded, so the crumb row has its
        // length from the start.
        QCOMPARE(flow.crumbNames(), (QStringList{"", ""}));
        flow.setArguments(args);
        PEXA_AWAIT(flow.startUp());
        QCOMPARE(loadsSeen(), QStringList{load});
        QVERIFY(!c->isLoading());
        QCOMPARE(flow.crumbNames().first(), QString("MATH 101"));
        // The course id is taken from the sub-course's answer; no course was requested for it.
        QCOMPARE(constans().currentCourseId(), 501);
    }

    void lectureStartUp()
    {
        constans().setCurrentLectureId(50111);
        LectureDetailsFlow flow;
        flow.setArguments({});
        PEXA_AWAIT(flow.startUp());
        QCOMPARE(loadsSeen(), QStringList{"lecture/50111"});
        // Asked for separately, because loadsSeen() leaves comment requests out.
        QCOMPARE(f.requestsTo("comments_by_lecture/50111").size(), 1);
        QVERIFY(flow.state()->isFavorite()); // is_favorite 2
        QVERIFY(!flow.state()->inCart());
        QVERIFY(!c->isLoading());
    }

    // A lecture that did not arrive is a failure with a retry: no threads asked for it,
    // no flags from another record; the retry loads it.
    void lectureStartUpFailure_data()
    {
        // An error status and a well-formed refusal have to end in the same failed state.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::newRow("500") << 500 << false;
        QTest::newRow("refused by the server") << 200 << false;
    }
    void lectureStartUpFailure()
    {
        QFETCH(int, status);
        QFETCH(bool, drop);
        if (drop)
            QVERIFY(f.server.script(QJsonObject{{"path", "lecture/50111"}, {"drop", true}, {"times", -1}}));
        else
            QVERIFY(f.script("lecture/50111",
                             status == 200 ? QJsonObject{{"success", false}, {"message", "no"}} : QJsonObject{},
                             status));
        LectureDetailsFlow flow;
        // Connected before the start-up, so it counts the change to failed and would show a
        // second, needless signal.
        QSignalSpy failed(&flow, &LectureDetailsFlow::failedChanged);
        flow.setArguments({{"lectureId", 50111}});
        PEXA_AWAIT(flow.startUp());
        QVERIFY(flow.failed());
        QCOMPARE(failed.size(), 1);
        QVERIFY(f.requestsTo("comments_by_lecture/50111").isEmpty());
        QVERIFY(!c->isLoading());

        // Lifts the scripted answer and clears the recorded requests as well, which is why a
        // single lecture request is expected after two loads.
        QVERIFY(f.server.reset());
        // Takes no arguments: the flow still has the lecture id it was given before the failure.
        flow.retry();
        QTRY_VERIFY(!flow.failed());
        QTRY_COMPARE(f.requestsTo("comments_by_lecture/50111").size(), 1);
        QCOMPARE(f.requestsTo("lecture/50111").size(), 1);
        QCOMPARE(c->lectureData().lecture.id.value_or(0), qint64(50111));
    }

    void lectureVideos()
    {
        LectureDetailsFlow flow;
        flow.setArguments({{"lectureId", 50113}}); // not bought
        PEXA_AWAIT(flow.startUp());
        // A known video is planted, so that the case can tell whether the player was given another
        // one.
        c->setCurrentVideo(CourseController::Video{.id = 1});
        PEXA_AWAIT(flow.openVideoByIndex(1));
        QCOMPARE(c->currentVideoIndex(), 1);                    // highlighted
        QCOMPARE(c->currentVideo()->id.value_or(0), qint64(1)); // the player keeps the previous one
        QVERIFY(!flow.state()->videoCheckRunning());

        // Changes to a lecture whose videos may be played. The same index now replaces the video,
        // scrolls to the top once and starts the check for the end of the video.
        PEXA_AWAIT(c->getLectureDetails(50111));
        QSignalSpy top(&flow, &LectureDetailsFlow::scrollToTop);
        PEXA_AWAIT(flow.openVideoByIndex(1));
        QCOMPARE(c->currentVideo()->id.value_or(0), qint64(501112));
        QCOMPARE(top.count(), 1);
        QVERIFY(flow.state()->videoCheckRunning());
        // The tab is written to constans() and to the controller, and both must agree.
        flow.chooseTab(2);
        QCOMPARE(constans().quizzPage(), 2);
        QCOMPARE(c->tabIndex(), 2);
    }

    // The one note download: under the note's id, outside nothing, no token, no overlay left.
    void noteDownload_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("saved") << false;
        QTest::newRow("refused by the server") << true;
    }
    // Success and refusal share the steps up to the download. A refusal keeps the video that was
    // playing; a success clears it, because the note takes its place.
    void noteDownload()
    {
        QFETCH(bool, fails);
        LectureDetailsFlow flow;
        flow.setArguments({{"lectureId", 50111}});
        PEXA_AWAIT(flow.startUp());
        if (fails) {
            QVERIFY(f.script("x.pdf", QJsonObject(), 404, -1));
            LanguageStore::instance().setLang(QStringLiteral("ar"));
        }
        c->setCurrentVideo(CourseController::Video{.id = 7});
        PEXA_AWAIT(flow.openNoteByIndex(0));
        QVERIFY(!Overlay::instance().loading());
        // The file is named after the note's id, 501111, and not after the last part of its
        // address. The checks below make sure that neither form of that name was written.
        const QString expected = QDir(NoteDownload::folder()).filePath("501111.pdf");
        QVERIFY(!QFile::exists(QDir(NoteDownload::folder()).filePath("../x.pdf")));
        QVERIFY(!QFile::exists(QDir(NoteDownload::folder()).filePath("x.pdf")));
        // Guards the loop: if no request for the note had been made, the header checks inside
        // would not run and the case would pass without having tested them.
        bool asked = false;
        for (const auto &r : f.server.requests()) {
            const QJsonObject req = r.toObject();
            if (!req.value("path").toString().endsWith("x.pdf"))
                continue;
            asked = true;
            // The note is fetched without the sign-in header that other requests may carry, so the
            // token does not travel with it.
            QVERIFY(StandInFixture::header(req, "Authorization").isEmpty());
            QVERIFY(!StandInFixture::header(req, "Authorization").contains("student-token"));
        }
        QVERIFY(asked);
        if (fails) {
            QVERIFY(!QFile::exists(expected));
            QCOMPARE(c->currentVideo()->id.value_or(0), qint64(7)); // kept
            QVERIFY(!c->currentNote());
            QVERIFY(flow.remotePDFpath().isEmpty());
            // Told in the UI language, not as the raw English of the log.
            QCOMPARE(f.shown(), QStringList{QString::fromUtf8("تعذّر فتح الملاحظة")});
        } else {
            QVERIFY(QFile::exists(expected));
            QCOMPARE(flow.remotePDFpath(), expected);
            QVERIFY(!c->currentVideo());
            QCOMPARE(c->currentNote()->id.value_or(0), qint64(501111));
        }
    }

    // Works without a start-up, since leaving needs nothing loaded. The watch state is saved,
    // which clears the completed flag, and the page is popped.
    void lectureLeaving()
    {
        auto &r = Router::instance();
        r.toNamed(routes::lectureDetails);
        LectureDetailsFlow flow;
        flow.checkIfVideoFinished();
        QVERIFY(flow.state()->videoCheckRunning());
        c->setVideoCompleted(true);
        PEXA_AWAIT(flow.leave());
        QCOMPARE(r.depth(), 1);
        QVERIFY(!c->videoCompleted());
        // Disposing of the state is what ends the repeated check, so a page has to do it when it
        // goes away.
        flow.state()->dispose();
        QVERIFY(!flow.state()->videoCheckRunning());
    }
};

// A core application is enough, because the flows run without windows.
QTEST_GUILESS_MAIN(CoursePagesTest)
#include "tst_coursepages.moc"
