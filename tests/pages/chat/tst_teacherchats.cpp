/*
 * Runs the teacher's chat pages in the whole app's root view and drives them with clicks, keys and
 * a hand-moved clock, against a local server that records what it is asked. Each test starts on
 * the teacher's home, which init() builds, and goes on through openInbox() or openChatPage(),
 * which return only once the first loads are over. The checks then compare three things: the
 * controllers' state, the items on screen and the server's request log. Exact request counts hold
 * because the clock moves only when a test advances it, so the poll adds no request of its own.
 */
#include "Await.h"
#include "FakeVoiceMedia.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "chat/AllChatsPage.h"
#include "chat/ChatController.h"
#include "chat/ChatRules.h"
#include "chat/ChatTeacherController.h"
#include "chat/ChatTeacherPage.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/shared/Press.h"

#include <QQuickItem>
#include <QtTest>

using namespace std::chrono_literals;

// The teacher's inbox and a lecture's conversation list in the root view,
// against the stand-in's demo teacher (201): courses 9 (first), 12 (new
// messages) and 14; lecture 901 with 23 students, 902 with kinds and missing
// keys, 904 and 1202 without messages. The poll runs on a manual clock.
class TestTeacherChats : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    // Held by pointer, as the clock below is, so that init() can make a fresh one for each test
    // and cleanup() can choose the moment it goes.
    std::unique_ptr<FakeVoiceMedia> media;
    std::unique_ptr<ScopedManualClock> clock;

    QQuickItem *stack() const { return m_page.item(QStringLiteral("navigationStack")); }
    // The view must be up before this is called, since stack() is used without a null check. The
    // result is null while the stack holds no page.
    QQuickItem *page() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    // Searches the top page only, so a page that stays beneath it on the stack cannot answer with
    // an item of the same name.
    QQuickItem *item(const QString &name) const { return page() ? PageHarness::item(page(), name) : nullptr; }
    // Null in gives null out, so lookups can be nested, as in in(tile(0), "lectureToggle"), before
    // the outer item exists; a QTRY check then simply tries again.
    static QQuickItem *in(QQuickItem *from, const QString &name)
    {
        return from ? PageHarness::item(from, name) : nullptr;
    }
    // isVisible() in Qt Quick also takes in the parents, so an item inside a hidden parent is not
    // shown. An item that does not exist is not shown either, so !shown(...) passes for both.
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    static QString text(QQuickItem *i) { return i ? i->property("text").toString() : QString(); }
    // Looked up anew at each call and null until a controller is registered. That is why waits
    // begin with "inbox() &&", and why no pointer is kept across page changes.
    ChatController *inbox() const { return ControllerRegistry::instance().findOrNull<ChatController>(); }
    ChatTeacherController *list() const { return ControllerRegistry::instance().findOrNull<ChatTeacherController>(); }
    bool en() const { return PageHarness::lang() == QLatin1String("en"); }

    // Waits for the page's name and for the end of the stack's transition, because a click during
    // the slide could land beside its target. It returns false after the wait's default time, so
    // callers put it in QVERIFY.
    bool reached(const QString &objectName)
    {
        return QTest::qWaitFor(
            [&] { return page() && page()->objectName() == objectName && !stack()->property("busy").toBool(); });
    }
    // The raw query strings, in the order the fixture lists the requests. Tests compare them
    // whole, so the order of the parameters counts as well.
    QStringList queries(const QString &path)
    {
        QStringList out;
        for (const auto &r : f.requestsTo(path))
            out << r.toObject().value("query").toString();
        return out;
    }
    // Counts requests for the first page of lecture 901. The page's opening load has the same
    // query, so a freshly opened list gives 1 and each poll adds one; later pages have another
    // offset and are left out.
    int refreshes() { return int(queries("teacher/chats").count("limit=10&offset=0&class_id=901")); }
    // The inbox from the teacher home's chat button, its first course's lectures loaded.
    void openInbox()
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(shown(item("teacherChatButton")));
        m_page.click(item("teacherChatButton"));
        QVERIFY(reached("allChatsPage"));
        // Course 9 has three lectures, 901, 902 and 904. The count alone is not enough: the
        // loading flags are awaited next, so that no late reply rebuilds the tiles under a click.
        QTRY_VERIFY(inbox() && inbox()->chatLectures().count() == 3);
        QTRY_VERIFY(!inbox()->isLoadingLectures() && !inbox()->isLoadingCourses());
        m_page.settle();
    }
    // The texts named so in each row start on the reading side of their row.
    QStringList readingSideFaults(const QList<QQuickItem *> &rows, const QStringList &texts) const
    {
        // Faults are collected, not asserted one by one, so that comparing with an empty list
        // prints each wrong text at once. Only shown texts are measured, and !en() tells the check
        // that the reading side is the right one.
        QStringList out;
        for (QQuickItem *row : rows)
            for (const QString &name : texts)
                for (QQuickItem *t : shownItemsNamed(row, name))
                    if (const QString fault = readingSideFault(t, row, !en()); !fault.isEmpty())
                        out << name + ": " + fault;
        return out;
    }
    // Counts from zero in the order of the list: for course 9, tile(0) is 901, tile(1) is 902 and
    // tile(2) is 904.
    QQuickItem *tile(int i) const { return item(QStringLiteral("lectureTile%1").arg(i)); }
    // Takes shown rows only, so a closed lecture yields an empty list. The tests use this to see
    // that a lecture has closed.
    QList<QQuickItem *> rowsOf(QQuickItem *tile) const { return shownItemsNamed(tile, "studentRow"); }
    // The open lecture's row whose student has this name.
    QQuickItem *studentRow(QQuickItem *tile, const QString &name) const
    {
        for (QQuickItem *r : rowsOf(tile))
            if (text(in(r, "studentName")) == name)
                return r;
        return nullptr;
    }
    // The lecture list of `lecture` as the inbox's link or the app bar's chat icon opens it.
    void openChatPage(int lecture)
    {
        // The route gets no arguments: the lecture's id travels through this shared value, so it
        // has to be set before the page is opened.
        constans().setTeacherLectureId(lecture);
        QVERIFY(Router::instance().toNamed(routes::chatPage));
        QVERIFY(reached("chatPage"));
        // The list's controller is looked up only after the page is reached, and may still be
        // loading then. The list view is awaited separately, since it can appear later than the
        // data.
        QTRY_VERIFY(list() && !list()->isLoading());
        QTRY_VERIFY(item("chatPageList")->isVisible());
        m_page.settle();
    }
    // Null when the top page has no such state, since the cast of an empty property gives null.
    // Call it only while the conversation list is the top page.
    ChatPageState *chatState() const
    {
        return page() ? qvariant_cast<ChatPageState *>(page()->property("pageState")) : nullptr;
    }
    // Finds shown rows only. A list view builds items just around its visible part, so a row
    // further down must be scrolled into view first, or this returns null.
    QQuickItem *widgetOf(const QString &fullName) const
    {
        for (QQuickItem *w : shownItemsNamed(page(), "chatWidget"))
            if (w->property("fullName").toString() == fullName)
                return w;
        return nullptr;
    }

private Q_SLOTS:
    // One server serves all tests of the class; what belongs to a single test is set up in init().
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // The language is set and announced before the view is built, so the first texts and the
        // layout direction are already those of the tested language.
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        // In place before any page exists, so that tickers started by pages run on it. It begins
        // at the real time because the server's demo messages are dated relative to now.
        clock = std::make_unique<ScopedManualClock>(QDateTime::currentDateTimeUtc());
        media = std::make_unique<FakeVoiceMedia>();
        // Signed in before the view is shown, so that the home's first requests already carry the
        // teacher's token.
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        QVERIFY(m_page.show(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")), QSize(1280, 768)));
        // Clears whatever route the app started on, so each test begins with the teacher's home as
        // the only page.
        QVERIFY(Router::instance().offAllNamed(routes::homePageTeacher));
    }
    void cleanup()
    {
        // The order matters: the view goes first, as its pages use the controllers, then the
        // controllers and the routes. The fake media and the clock go last, so nothing that still
        // holds a player or a ticker outlives them.
        m_page.reset();
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        f.cleanup();
        media.reset();
        clock.reset();
    }

    // The start asks the courses, then the first one's lectures; the chips tell their states.
    void inboxStartsOnTheFirstCourse()
    {
        openInbox();
        // Gathers the paths of all chat requests in the order they came. Exactly two are allowed,
        // and the courses must come first, because their reply supplies the id 9 that the second
        // request asks for.
        QStringList paths;
        for (const auto &r : f.server.requests())
            if (r.toObject().value("path").toString().startsWith("teacher/chats"))
                paths << r.toObject().value("path").toString();
        QCOMPARE(paths, (QStringList{"teacher/chats/courses", "teacher/chats/lectures_by_course_id"}));
        QCOMPARE(queries("teacher/chats/lectures_by_course_id"), QStringList{"course_id=9"});
        QCOMPARE(inbox()->selectedCourseId(), 9);
        QCOMPARE(text(in(item("allChatsAppbar"), "title")), translate("All Chats"));
        QVERIFY(!shown(in(item("allChatsAppbar"), "preCrumb")));
        const auto chip = [this](int i) { return item(QStringLiteral("courseChip%1").arg(i)); };
        // Reads the colour from the chip's background item, since the chip itself has none. The
        // border below is an object of its own, which takes one more step.
        const auto fill = [](QQuickItem *c) {
            return c->property("background").value<QObject *>()->property("color").value<QColor>();
        };
        const auto edge = [](QQuickItem *c) {
            return c->property("background")
                .value<QObject *>()
                ->property("border")
                .value<QObject *>()
                ->property("color")
                .value<QColor>();
        };
        // One chip for each state: chip 0 is the chosen course 9 (dark fill, white label), chip 1
        // is course 12 with new messages (grey fill, black edge) and chip 2 is course 14 with
        // neither (pale fill and edge).
        QCOMPARE(fill(chip(0)), QColor("#1D377F"));
        QCOMPARE(fill(chip(1)), QColor("#E9E9EC"));
        QCOMPARE(edge(chip(1)), QColor("#000000"));
        QCOMPARE(fill(chip(2)), QColor("#FCFCFC"));
        QCOMPARE(edge(chip(2)), QColor("#EBEBEB"));
        QCOMPARE(in(chip(0), "courseChipLabel")->property("color").value<QColor>(), QColor("#FFFFFF"));
        QCOMPARE(in(chip(2), "courseChipLabel")->property("color").value<QColor>(), QColor("#3A3A3A"));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
    }

    // One lecture open at a time; the header names it under "All Chats"; a
    // lecture without messages shows the link, no arrow, and does not open.
    void lecturesOpenOneAtATime()
    {
        openInbox();
        // A closed lecture with messages shows its count and hides the link; opening it swaps the
        // two. Both states are checked, so a tile that showed both would fail.
        QVERIFY(shown(in(tile(0), "lectureCount")));
        QVERIFY(!shown(in(tile(0), "lectureChatLink")));
        m_page.click(in(tile(0), "lectureToggle"));
        QTRY_COMPARE(inbox()->selectedLectureId(), 901);
        // Lecture 901 has 23 students, yet the open tile lists five; the others are reached
        // through the lecture's own list.
        QTRY_COMPARE(rowsOf(tile(0)).size(), 5);
        QVERIFY(shown(in(tile(0), "lectureChatLink")));
        QVERIFY(!shown(in(tile(0), "lectureCount")));
        const QString kinematics = en() ? "Kinematics: motion in a line" : "علم الحركة: الحركة في خط";
        QCOMPARE(text(in(item("allChatsAppbar"), "title")), kinematics);
        QVERIFY(shown(in(item("allChatsAppbar"), "preCrumb")));
        QCOMPARE(text(in(item("allChatsAppbar"), "preCrumb")).trimmed(), translate("All Chats"));
        m_page.settle();
        m_page.shot("teacher-inbox-open-lecture");

        m_page.click(in(tile(1), "lectureToggle"));
        QTRY_COMPARE(inbox()->selectedLectureId(), 902);
        QTRY_COMPARE(rowsOf(tile(1)).size(), 5);
        // Nobody closed the first lecture by hand: opening 902 did it, so its rows must be gone
        // from view.
        QCOMPARE(rowsOf(tile(0)).size(), 0);
        QCOMPARE(text(in(item("allChatsAppbar"), "title")), en() ? "Projectile motion" : "حركة المقذوفات");
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        // Here the tiles themselves serve as the rows, since a lecture's name is aligned within
        // its tile; the next line measures the students' rows.
        QCOMPARE(readingSideFaults({tile(0), tile(1), tile(2)}, {"lectureName"}), QStringList());
        QCOMPARE(readingSideFaults(rowsOf(tile(1)), {"studentName", "lastMessage", "kindWord"}), QStringList());

        // 904 has no messages: the link, no arrow, and opening changes nothing.
        QQuickItem *empty = tile(2);
        QVERIFY(shown(in(empty, "lectureChatLink")));
        QVERIFY(!shown(in(empty, "lectureArrow")));
        QVERIFY(shown(in(tile(1), "lectureArrow")));
        // Two ways in are tried, a real mouse click and a press sent straight to the control.
        // Neither may change anything: 902 stays the open lecture, neither closed nor replaced by
        // 904.
        m_page.click(in(empty, "lectureToggle"));
        Press::click(in(empty, "lectureToggle"));
        QCOMPARE(inbox()->selectedLectureId(), 902);
        // Closing the open one.
        Press::click(in(tile(1), "lectureToggle"));
        // An id of 0 means that no lecture is open, and the header then falls back to its general
        // title.
        QTRY_COMPARE(inbox()->selectedLectureId(), 0);
        QCOMPARE(text(in(item("allChatsAppbar"), "title")), translate("All Chats"));
    }

    // 902's rows: a voice note shows its icon and the red word; a row without its
    // time shows midnight; one without its count no badge.
    void studentRowsOfKinds()
    {
        openInbox();
        m_page.click(in(tile(1), "lectureToggle"));
        QTRY_COMPARE(rowsOf(tile(1)).size(), 5);
        m_page.settle();
        // Found by its word and not by its place, so the check does not depend on where the voice
        // note is sorted.
        QQuickItem *voice = nullptr;
        for (QQuickItem *r : rowsOf(tile(1)))
            if (shown(in(r, "kindWord")) && text(in(r, "kindWord")) == translate("voice"))
                voice = r;
        QVERIFY(voice);
        QVERIFY(!shown(in(voice, "lastMessage")));
        QCOMPARE(in(voice, "kindIcon")->property("asset").toString(), QString("assets/images/aud_msg.svg"));
        QCOMPARE(in(voice, "kindWord")->property("color").value<QColor>(), QColor("#D11D1D"));
        // Read again in list order, since the next checks go by index: at(3) is the fourth row and
        // at(4) the fifth. The first row has both values and shows that badge and message do
        // appear when the data is there.
        const QList<QQuickItem *> rows = rowsOf(tile(1));
        // The stand-in leaves out the fourth row's time and the fifth row's count.
        QCOMPARE(text(in(rows.at(3), "studentTime")), QString("\u200E12:00 ") + (en() ? "AM" : "ص"));
        QVERIFY(!shown(in(rows.at(4), "studentCount")));
        QVERIFY(shown(in(rows.at(0), "studentCount")));
        QVERIFY(shown(in(rows.at(0), "lastMessage")));
    }

    // A chip shows its course's lectures with none open; a lecture without messages in a screenshot.
    void chipChoosesItsCourse()
    {
        openInbox();
        // A lecture is opened first so that the later check for 0 proves something: the change of
        // course must close it.
        m_page.click(in(tile(0), "lectureToggle"));
        QTRY_COMPARE(inbox()->selectedLectureId(), 901);
        m_page.click(item("courseChip1"));
        QTRY_COMPARE(inbox()->selectedCourseId(), 12);
        QCOMPARE(inbox()->selectedLectureId(), 0);
        // Exactly one request for each course: 9 from the start and 12 from the chip. A second
        // request for 9 would fail here.
        QTRY_COMPARE(queries("teacher/chats/lectures_by_course_id"), (QStringList{"course_id=9", "course_id=12"}));
        QTRY_VERIFY(!inbox()->isLoadingLectures());
        QCOMPARE(inbox()->chatLectures().count(), 2);
        QTRY_VERIFY(shown(in(tile(1), "lectureChatLink")));
        QVERIFY(!shown(in(tile(1), "lectureArrow")));
        m_page.settle();
        m_page.shot("teacher-inbox-no-messages");
    }

    // A pull past the top with the mouse held down: back to the first course, all closed, reloaded.
    void pullWithTheMouseRefreshes()
    {
        openInbox();
        // Moves away from the starting state first, to course 12 with lecture 1201 open; otherwise
        // a return to course 9 with all closed could not be told from no change.
        m_page.click(item("courseChip1"));
        QTRY_COMPARE(inbox()->selectedCourseId(), 12);
        QTRY_VERIFY(!inbox()->isLoadingLectures() && inbox()->chatLectures().count() == 2);
        m_page.click(in(tile(0), "lectureToggle"));
        QTRY_COMPARE(inbox()->selectedLectureId(), 1201);
        QQuickItem *feed = item("allChatsFeed");
        // Starts 150 pixels above the middle and ends 150 below it: 12 moves of 25 pixels make
        // 300. The drag goes in small steps, about a frame apart, because a single jump would not
        // be followed as a pull.
        const QPoint from = PageHarness::sceneRect(feed).center().toPoint() - QPoint(0, 150);
        QTest::mousePress(m_page.view(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 12; ++i)
            QTest::mouseMove(m_page.view(), from + QPoint(0, i * 25), 16);
        QTest::mouseRelease(m_page.view(), Qt::LeftButton, {}, from + QPoint(0, 300), 16);
        // The first request came from the start, so a second one for the courses is the sign that
        // the pull refreshed the whole inbox and not just the lectures.
        QTRY_COMPARE(int(f.requestsTo("teacher/chats/courses").size()), 2);
        QCOMPARE(inbox()->selectedLectureId(), 0);
        QTRY_COMPARE(inbox()->selectedCourseId(), 9);
        QTRY_COMPARE(queries("teacher/chats/lectures_by_course_id").last(), QString("course_id=9"));
    }

    // Back from a conversation: the first course again, all closed. Back from
    // a lecture's list: the same course, its lecture closed.
    void returnsFromTheOpenedPages()
    {
        openInbox();
        m_page.click(item("courseChip1"));
        QTRY_COMPARE(inbox()->chatLectures().count(), 2);
        QTRY_VERIFY(!inbox()->isLoadingLectures());
        m_page.click(in(tile(0), "lectureToggle"));
        // The first lecture of course 12 is 1201, with three students, so all of them fit below
        // the tile.
        QTRY_COMPARE(rowsOf(tile(0)).size(), 3);
        m_page.click(rowsOf(tile(0)).first());
        QVERIFY(reached("chatMessagesPage"));
        QCOMPARE(Router::instance().arguments().value("lectureId").toInt(), 1201);
        QVERIFY(Router::instance().arguments().value("isTeacher").toBool());
        QCOMPARE(Router::instance().arguments().value("title").toString(),
                 en() ? "Atoms and elements" : "الذرات والعناصر");
        m_page.press(Qt::Key_Escape);
        QVERIFY(reached("allChatsPage"));
        // Asking for the courses again shows that the return restarts the inbox; this explains why
        // course 12 is no longer chosen and has to be clicked once more below.
        QTRY_COMPARE(int(f.requestsTo("teacher/chats/courses").size()), 2);
        QTRY_VERIFY(!inbox()->isLoadingLectures());
        QCOMPARE(inbox()->selectedCourseId(), 9);
        QCOMPARE(inbox()->selectedLectureId(), 0);

        m_page.click(item("courseChip1"));
        QTRY_COMPARE(inbox()->selectedCourseId(), 12);
        QTRY_VERIFY(!inbox()->isLoadingLectures() && inbox()->chatLectures().count() == 2);
        m_page.settle();
        m_page.click(in(tile(1), "lectureChatLink"));
        QVERIFY(reached("chatPage"));
        // The link leaves the lecture's id and name in the shared values, and the page asks for
        // its conversations with that id.
        QCOMPARE(constans().teacherLectureId(), 1202);
        QCOMPARE(constans().chatLectureName(), en() ? QString("Chemical bonds") : QString("الروابط الكيميائية"));
        QVERIFY(Router::instance().arguments().value("fromAllChats").toBool());
        QTRY_COMPARE(queries("teacher/chats"), QStringList{"limit=10&offset=0&class_id=1202"});
        // Opened from the inbox, the first four crumbs lead back there, whatever their label. The
        // fifth is the page itself and has no target. The same page opened without the flag has
        // the course pages as targets.
        const QVariantMap inboxPage{{"page", QString(routes::allChats)}};
        QCOMPARE(chatState()->crumbTargets(), (QVariantList{inboxPage, inboxPage, inboxPage, inboxPage, QString()}));
        // Counted just before going back, so that the check is for one more request, however many
        // the steps above have made.
        const int lectureLoads = int(f.requestsTo("teacher/chats/lectures_by_course_id").size());
        m_page.click(in(item("chatPageAppbar"), "backArrow"));
        QVERIFY(reached("allChatsPage"));
        QTRY_COMPARE(int(f.requestsTo("teacher/chats/lectures_by_course_id").size()), lectureLoads + 1);
        QCOMPARE(queries("teacher/chats/lectures_by_course_id").last(), QString("course_id=12"));
        QCOMPARE(inbox()->selectedCourseId(), 12);
        QCOMPARE(inbox()->selectedLectureId(), 0);
    }

    // The poll: every 10 s one refresh once the next frame is drawn; two ticks before a frame ask one.
    void pollRefreshesAfterTheNextFrame()
    {
        openChatPage(901);
        QTRY_VERIFY(!list()->pageInFlight());
        QCOMPARE(refreshes(), 1);
        QVERIFY(chatState()->polling());
        // One millisecond short of the 10 s period nothing may happen; the next one completes it.
        // The flag is read at once, before the event loop can draw a frame that would clear it.
        clock->advance(9999ms);
        QVERIFY(!chatState()->refreshPending());
        clock->advance(1ms);
        QVERIFY(chatState()->refreshPending());
        // Waiting runs the event loop, so a frame is drawn; only then does the pending refresh
        // become a request.
        QTRY_VERIFY(!chatState()->refreshPending());
        QTRY_COMPARE(refreshes(), 2);
        QTRY_VERIFY(!list()->isLoading());
        // Two periods pass in one call, with no frame between them. Both ticks mark the same
        // pending refresh, so the total rises from 2 to 3 and not to 4.
        clock->advance(20s);
        QTRY_VERIFY(!chatState()->refreshPending());
        QTRY_VERIFY(!list()->isLoading());
        // Gives a surplus request time to arrive before the count is compared.
        m_page.settle();
        QCOMPARE(refreshes(), 3);
    }

    // The app bar's back, the system back and closing the page leave no ticker behind.
    void leavingStopsThePoll_data()
    {
        QTest::addColumn<QString>("how");
        // Each way out ends the page differently: the first two pop it, the third puts another
        // page in its place.
        QTest::newRow("app bar back") << "arrow";
        QTest::newRow("system back") << "escape";
        QTest::newRow("page replaced") << "replace";
    }
    void leavingStopsThePoll()
    {
        QFETCH(QString, how);
        QVERIFY(Router::instance().toNamed(routes::notificationsHistory));
        QVERIFY(reached(page()->objectName()));
        // Other parts of the app may have tickers running, so the test compares with this number
        // and not with zero.
        const int before = clock->activeTickers();
        openChatPage(901);
        QCOMPARE(clock->activeTickers(), before + 1);
        if (how == "arrow")
            m_page.click(in(item("chatPageAppbar"), "backArrow"));
        else if (how == "escape")
            m_page.press(Qt::Key_Escape);
        else
            Router::instance().offNamed(routes::notificationsHistory);
        QTRY_VERIFY(!stack()->property("busy").toBool() && page()->objectName() != "chatPage");
        QTRY_COMPARE(clock->activeTickers(), before);
        // Thirty seconds are three poll periods: a ticker that had survived would show up here as
        // new requests.
        const int asked = int(f.requestsTo("teacher/chats").size());
        clock->advance(30s);
        m_page.settle();
        QCOMPARE(int(f.requestsTo("teacher/chats").size()), asked);
    }

    // The rows: names, kinds, badges, the breadcrumb; the next pages near the
    // end until a short one; a conversation's return clears its badge without a request.
    void conversationListPagesAndBadges()
    {
        openChatPage(901);
        const QStringList crumbs{translate("My Courses"), en() ? "Physics 101" : "فيزياء 101",
                                 en() ? "Mechanics" : "الميكانيكا",
                                 en() ? "Kinematics: motion in a line" : "علم الحركة: الحركة في خط", translate("chat")};
        QCOMPARE(chatState()->crumbLabels(), crumbs);
        // Without the inbox's flag each crumb leads to its own level, from the course list down to
        // the lecture, and the last one, the page itself, leads nowhere.
        QCOMPARE(chatState()->crumbTargets(),
                 (QVariantList{QString(routes::seeAllTeacher), QString(routes::detailsCourse),
                               QString(routes::detailsSubCourse), QString(routes::detailsLecture), QString()}));
        QCOMPARE(text(in(item("chatPageAppbar"), "title")).trimmed(), translate("chat"));
        // Guards the loop: without it, a list that had no row with a kind would pass with nothing
        // checked.
        bool kindRow = false;
        for (QQuickItem *w : shownItemsNamed(page(), "chatWidget"))
            if (w->property("kind").toString() != "") {
                kindRow = true;
                QCOMPARE(text(in(w, "chatWidgetLine")), translate(w->property("kind").toString()));
                QVERIFY(shown(in(w, "chatWidgetKindIcon")));
            }
        QVERIFY(kindRow);
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        QCOMPARE(readingSideFaults(shownItemsNamed(page(), "chatWidget"), {"chatWidgetName", "chatWidgetLine"}),
                 QStringList());
        m_page.shot("teacher-lecture-chats");

        // The next pages: 10 + 10 + 3, then nothing more.
        QQuickItem *view = item("chatPageList");
        // Six rounds are more than the three pages need, so the surplus rounds also prove that
        // nothing is asked after the end.
        for (int i = 0; i < 6; ++i) {
            QMetaObject::invokeMethod(view, "positionViewAtEnd");
            QTRY_VERIFY(!list()->pageInFlight());
            m_page.settle();
            // Back to the top, so that the next jump to the end is a fresh approach that can
            // trigger loading.
            view->setProperty("contentY", 0);
            QTest::qWait(20);
        }
        QTRY_COMPARE(list()->allMessages().count(), 23);
        QVERIFY(list()->atEnd());
        QStringList offsets = queries("teacher/chats");
        // The offset counts pages, not rows: 0, 1 and 2 with a limit of 10 bring 10 + 10 + 3 = 23
        // rows. The third page is shorter than the limit, which marks the end.
        QCOMPARE(offsets, (QStringList{"limit=10&offset=0&class_id=901", "limit=10&offset=1&class_id=901",
                                       "limit=10&offset=2&class_id=901"}));

        // Sara's badge, her conversation and back: the badge goes, nothing asked. Her
        // row's place follows the time of day (the others' last messages are relative
        // to now), so it may lie on a later page: it is looked at once all are held.
        const int saraRow = list()->allMessages().indexOf([](const auto &m) { return m.studentId == 101; });
        QVERIFY(saraRow >= 0);
        // Scrolls her row into view, since widgetOf() finds only rows that are built and shown.
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, saraRow), Q_ARG(int, 4 /* Contain */));
        m_page.settle();
        QQuickItem *sara = widgetOf("Sara Hamad");
        QVERIFY(sara);
        QVERIFY(shown(in(sara, "chatWidgetCount")));
        QCOMPARE(in(sara, "chatWidgetCount")->property("color").value<QColor>(), QColor("#435DA5"));
        // The time begins with the invisible left-to-right mark, which keeps hours and minutes in
        // order inside Arabic text.
        QVERIFY(text(in(sara, "chatWidgetTime")).startsWith(u'\u200E'));
        m_page.click(sara);
        QVERIFY(reached("chatMessagesPage"));
        QCOMPARE(Router::instance().arguments().value("studentId").toInt(), 101);
        QCOMPARE(Router::instance().arguments().value("lectureId").toInt(), 901);
        m_page.press(Qt::Key_Escape);
        QVERIFY(reached("chatPage"));
        // Looked up again, because the index found earlier holds only as long as the list keeps
        // its order.
        const int row = list()->allMessages().indexOf([](const auto &m) { return m.studentId == 101; });
        QTRY_COMPARE(list()->allMessages().at(row).messageCount, qint64(0));
        // Still the three page loads from above: the badge was cleared in the list held here, not
        // by loading it again.
        QCOMPARE(int(f.requestsTo("teacher/chats").size()), 3);
    }

    // The demo teacher answers the demo student from the inbox; the student's next poll shows it.
    void teacherAnswersFromTheInbox()
    {
        // The home's own loads done as the teacher (a student's token there would be refused).
        QVERIFY(reached("homePageTeacher"));
        QTRY_VERIFY(!page()->property("home").value<QObject *>()->property("isLoading").toBool());
        // The student's conversation as the student sees it before the answer.
        f.signIn(QStringLiteral("student-token-101"), 3);
        // A second controller outside the registry plays the student, so inbox() still finds the
        // teacher's. Both share the one sign-in, so the token must be switched before each side
        // asks.
        ChatController student;
        PEXA_AWAIT(student.getChat(0, 901));
        QVERIFY(student.messages().count() > 0);
        f.signIn(QStringLiteral("teacher-token-201"), 2);

        openInbox();
        m_page.click(in(tile(0), "lectureToggle"));
        QTRY_COMPARE(rowsOf(tile(0)).size(), 5);
        m_page.settle();
        QQuickItem *sara = studentRow(tile(0), "Sara Hamad");
        QVERIFY(sara);
        m_page.click(sara);
        QVERIFY(reached("chatMessagesPage"));
        // The conversation page works on the inbox's own controller, so its messages are read from
        // there.
        QTRY_VERIFY(inbox()->messages().count() > 0);
        m_page.settle();
        const QString answer = "Acceleration is the change of velocity per second.";
        m_page.click(item("messageField"));
        m_page.type(answer);
        m_page.click(item("sendButton"));
        // The newest message stands at index 0, so the answer must appear in front of the older
        // ones.
        QTRY_VERIFY(inbox()->messages().count() > 0 && inbox()->messages().at(0).message == answer);
        // The receiver comes from the row that was clicked: the body must name student 101.
        QCOMPARE(f.lastBody("user/send_message").value("student_id").toInt(), 101);

        f.signIn(QStringLiteral("student-token-101"), 3);
        PEXA_AWAIT(student.getChatRefresh(901));
        QCOMPARE(student.messages().at(0).message, std::optional<QString>(answer));
        // The flag is optional: when it is absent an empty QVariant is passed on. Either way the
        // student must see the answer as someone else's message.
        QVERIFY(!ChatRules::isMine(student.messages().at(0).myMessage ? QVariant(*student.messages().at(0).myMessage)
                                                                      : QVariant()));
    }
};

QTEST_MAIN(TestTeacherChats)
#include "tst_teacherchats.moc"
